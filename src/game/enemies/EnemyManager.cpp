#include "game/enemies/EnemyManager.h"

#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/WaveManager.h"
#include "game/puzzle/PuzzlePanelManager.h"

namespace game {

EnemyManager::EnemyManager() { BindMethod("EndEmptyFight", &EnemyManager::EndEmptyFight); }

EnemyManager::EnemyManager(const EnemyManager& o)
    : ComponentOf(o), waveData(o.waveData), bossTemplate(o.bossTemplate) {
    BindMethod("EndEmptyFight", &EnemyManager::EndEmptyFight);
}

void EnemyManager::Init(const EnemyWaveData* waves, const std::string& boss, GameManager* manager) {
    waveData = waves;
    bossTemplate = boss;
    gameManager = manager;
}

void EnemyManager::StartEnemySpawning() {
    WaveManager* waves = gameManager ? gameManager->GetWaveManager() : nullptr;
    if (!waves || !waveData) return;
    const int c = waves->GetCurrentWaveCounter();
    const bool bossFight = c >= 0 && c < GetEnemyWaveCount() &&
                           waveData->waves[static_cast<size_t>(c)].hasBossBeforeThisWave && !waves->IsBossEliminated();
    waves->SetIsBossWave(bossFight);
    fighting_ = true;
    Invoke("EndEmptyFight", kEmptyFightDuration);
}

void EnemyManager::EndEmptyFight() {
    fighting_ = false;
    WaveManager* waves = gameManager ? gameManager->GetWaveManager() : nullptr;
    if (!waves) return;
    if (waves->IsBossWave()) waves->SetIsBossEliminated(true);
    else if (waves->IsLastWave(GetEnemyWaveCount())) return;
    if (PuzzlePanelManager* panel = gameManager->GetPuzzlePanelManager()) panel->MovePuzzlePanelUp();
    if (PlayerArmyManager* army = gameManager->GetPlayerArmyManager()) army->RefreshSoldierList();
}

}  // namespace game
