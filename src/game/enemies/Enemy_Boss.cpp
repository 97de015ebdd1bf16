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
    GameManager* hub = Hub();
    if (WaveManager* waves = hub ? hub->GetWaveManager() : nullptr) {
        waves->SaveWave();
        waves->SetIsBossEliminated(true);
    }
    if (UI_Manager* ui = hub ? hub->GetUI_Manager() : nullptr) ui->ShowCheckpointReachedFeedback();
    if (HapticManager* haptics = hub ? hub->GetHapticManager() : nullptr) haptics->VibratePeek();
    if (enemyAnimation) enemyAnimation->PlayDeathAnimation();
    if (enemyMovement) enemyMovement->DisableAgent();
    int count = 0;
    if (enemyManager) {
        enemyManager->RemoveFromEnemyList(this);
        count = enemyManager->GetAliveEnemyNumber();
    }
    runtime().tweens().Kill(gameObject());
    CancelInvoke("ControlDestination");
    TraceDied();
    StartSequence(DieSequence(count));
}

engine::Sequence Enemy_Boss::DieSequence(int count) {
    co_await engine::Wait(kDeathDuration);
    UnsubscribeVictory();
    gameObject().SetActive(false);
    if (enemyHealth) enemyHealth->RefreshHealth();
    if (count != 0) co_return;
    GameManager* hub = Hub();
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
