#include "game/flow/BattleManager.h"

#include <algorithm>
#include <iostream>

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

bool BattleManager::IsPreviousBattleFinished() const {
    const int mark = runtime().prefs().GetInt(GameContinuesKey);
    // Only the checkpoint's own 1 marks a battle to continue; another value (a damaged store) grants
    // no checkpoint, and the battle's start clears what it left.
    if (mark != 0 && mark != 1 && !reportedOddMark_) {
        reportedOddMark_ = true;
        std::cerr << "kingsroll: preference \"" << GameContinuesKey << "\" = " << mark
                  << " is neither 0 nor 1: there is no battle to continue\n";
    }
    return mark != 1;
}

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
