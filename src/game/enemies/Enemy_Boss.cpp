/*
 * Handles the boss's death in two stages. Die does what must happen at once: it stops the boss's
 * movement, takes it off the enemy list and starts DieSequence, which finishes the work after the
 * death animation's wait. The enemy count is taken at death and handed over, while IsBattleDecided
 * is asked again after the wait because the King can fall in between.
 */
#include "game/enemies/Enemy_Boss.h"

#include "engine/core/Runtime.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WaveManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/settings/HapticManager.h"

namespace game {

void Enemy_Boss::Die() {
    // After the King's fall the battle is lost: the boss's death is no checkpoint.
    if (!IsBattleDecided()) SaveCheckpoint();
    if (enemyAnimation) enemyAnimation->PlayDeathAnimation();
    if (enemyMovement) enemyMovement->DisableAgent();
    // Stays 0 without an enemy manager, so the sequence then treats the boss as the last enemy.
    int count = 0;
    if (enemyManager) {
        // The boss leaves the list before the count is read, so the count covers only the others.
        enemyManager->RemoveFromEnemyList(this);
        count = enemyManager->GetAliveEnemyNumber();
    }
    runtime().tweens().Kill(gameObject());
    CancelInvoke("ControlDestination");
    TraceDied();
    StartSequence(DieSequence(count));
}

void Enemy_Boss::SaveCheckpoint() {
    GameManager* hub = Hub();
    if (WaveManager* waves = hub ? hub->GetWaveManager() : nullptr) {
        waves->SaveWave();
        waves->SetIsBossEliminated(true);
    }
    if (UI_Manager* ui = hub ? hub->GetUI_Manager() : nullptr) ui->ShowCheckpointReachedFeedback();
    if (HapticManager* haptics = hub ? hub->GetHapticManager() : nullptr) haptics->VibratePeek();
}

engine::Sequence Enemy_Boss::DieSequence(int count) {
    co_await engine::Wait(kDeathDuration);
    UnsubscribeVictory();
    // No wait follows the hiding, so the remaining steps run in the same resumption of the
    // sequence.
    gameObject().SetActive(false);
    if (enemyHealth) enemyHealth->RefreshHealth();
    // With the battle lost meanwhile there is no next turn to come back to.
    if (count != 0 || IsBattleDecided()) co_return;
    GameManager* hub = Hub();
    if (hub) hub->ReportFight();
    engine::Trace& trace = runtime().trace();
    if (trace.Enabled()) {
        WaveManager* waves = hub ? hub->GetWaveManager() : nullptr;
        trace.Emit("fight_ended", {{"waveCounter", waves ? waves->GetCurrentWaveCounter() : 0},
                                   {"boss", true},
                                   {"victory", false}});
    }
    if (PuzzlePanelManager* panel = hub ? hub->GetPuzzlePanelManager() : nullptr) panel->MovePuzzlePanelUp();
}

}  // namespace game
