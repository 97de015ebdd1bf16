#include "game/flow/BattleManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

BattleManager* BattleManager::Instance = nullptr;

void BattleManager::OnCreate() {
    if (Instance && Instance != this) {
        runtime().Destroy(gameObject());
        return;
    }
    Instance = this;
    runtime().SurviveLoads(gameObject());
}

void BattleManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool BattleManager::IsPreviousBattleFinished() const { return runtime().prefs().GetInt(GameContinuesKey) == 0; }

void BattleManager::SetGameContinue(int index) { runtime().prefs().SetInt(GameContinuesKey, index); }

void BattleManager::SetIsBattleWon(bool won) {
    isBattleWon = won;
    SetGameContinue(0);
}

void BattleManager::AddToUpgradeSaveDatas(const UpgradeRecord& record) {
    if (std::find(upgradeSaveDatas.begin(), upgradeSaveDatas.end(), record) == upgradeSaveDatas.end())
        upgradeSaveDatas.push_back(record);
}

}  // namespace game
