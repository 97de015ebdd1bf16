#include "game/battle/WaveManager.h"

#include "engine/core/Runtime.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/MoneyManager.h"
#include "game/persistence/Global.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void WaveManager::Init(GameManager* manager) {
    gameManager = manager;
    engine::Preferences& prefs = runtime().prefs();
    currentWaveCounter = prefs.GetInt(Global::WaveCounterKey);
    if (prefs.GetInt(Global::BossEliminatedKey) == 1) isBossEliminated = true;
    const EnemyManager* enemies = manager ? manager->GetEnemyManager() : nullptr;
    if (enemies && currentWaveCounter < enemies->GetBossWaveCounter()) {
        prefs.SetInt(Global::BossEliminatedKey, 0);
        isBossEliminated = false;
    }
}

void WaveManager::IncrementWaveCounter(int /*totalWaveCount*/) {
    if (!isBossWave) ++currentWaveCounter;
}

void WaveManager::SetIsBossEliminated(bool eliminated) {
    isBossEliminated = eliminated;
    if (eliminated) runtime().prefs().SetInt(Global::BossEliminatedKey, 1);
    if (gameManager && gameManager->GetTutorialManager()) gameManager->GetTutorialManager()->SaveFirstPhaseFinished_Battle();
}

void WaveManager::SetWaveMoney() {
    if (!gameManager || !gameManager->GetLevelManager() || !gameManager->GetMoneyManager()) return;
    const EnemyWaveData* waves = gameManager->GetLevelManager()->GetWaveData();
    if (!waves || currentWaveCounter < 0 || currentWaveCounter >= static_cast<int>(waves->waves.size())) return;
    gameManager->GetMoneyManager()->IncreaseMoneyAmount_2(
        waves->waves[static_cast<size_t>(currentWaveCounter)].rewardMoneyAmount);
}

void WaveManager::SetWavePanel(bool /*isOpened*/) {}

void WaveManager::ResetWaveCounter() {
    runtime().prefs().SetInt(Global::WaveCounterKey, 0);
    runtime().prefs().SetInt(Global::BossEliminatedKey, 0);
}

}  // namespace game
