#include "game/enemies/Enemy_Monster.h"

#include "engine/core/Runtime.h"
#include "engine/data/EnumNames.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WarManager.h"
#include "game/battle/WaveManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/flow/BattleManager.h"
#include "game/meta/Conquest.h"
#include "game/meta/MoneyManager.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"

namespace game {

std::string Enemy_Monster::TraceName() const { return std::string(engine::EnumName(type)); }

void Enemy_Monster::Die() {
    if (enemyAnimation) enemyAnimation->PlayDeathAnimation();
    if (enemyMovement) enemyMovement->DisableAgent();
    int count = 0;
    bool finished = false;
    if (enemyManager) {
        enemyManager->RemoveFromEnemyList(this);
        count = enemyManager->GetAliveEnemyNumber();
        finished = enemyManager->IsEnemyWaveFinished();
    }
    const bool endsFight = finished && count == 0;
    // The fall of the last monster of the last wave wins the battle, unless the King fell first.
    WarManager* war = War();
    const bool wins = endsFight && IsOfLastWave() && (!war || war->Decide(WarManager::Outcome::Won));
    CancelInvoke("ControlDestination");
    TraceDied();
    StartSequence(DieSequence(endsFight, wins));
}

bool Enemy_Monster::IsOfLastWave() const {
    GameManager* hub = Hub();
    const WaveManager* waves = hub ? hub->GetWaveManager() : nullptr;
    return enemyManager && waves && enemyManager->GetEnemyWaveCount() == waves->GetCurrentWaveCounter();
}

engine::Sequence Enemy_Monster::DieSequence(bool endsFight, bool wins) {
    GameManager* hub = Hub();
    co_await engine::Wait(kDeathDuration);
    runtime().tweens().Kill(gameObject());
    UnsubscribeVictory();
    if (enemyHealth) enemyHealth->RefreshHealth();
    EnemyManager* manager = enemyManager;
    if (manager) manager->DeSpawnEnemy(type, this);
    if (!endsFight || !hub) co_return;
    // A battle lost meanwhile has no next turn: the puzzle panel stays down.
    if (!wins && IsBattleDecided()) co_return;
    WaveManager* waves = hub->GetWaveManager();
    hub->ReportFight();
    engine::Trace& trace = runtime().trace();
    if (trace.Enabled())
        trace.Emit("fight_ended", {{"waveCounter", waves ? waves->GetCurrentWaveCounter() : 0},
                                   {"boss", false},
                                   {"victory", wins}});
    if (wins) {
        Victory();
        co_return;
    }
    if (PuzzlePanelManager* panel = hub->GetPuzzlePanelManager()) panel->MovePuzzlePanelUp();
    if (PlayerArmyManager* army = hub->GetPlayerArmyManager()) army->RefreshSoldierList();
    if (HapticManager* haptics = hub->GetHapticManager()) haptics->VibratePeek();
}

// The last wave's end: the battle is won. What it stores ("MoneyAmount", "GameContinues" 0, the
// wave keys and the conquest of the battle's country) lands in one write of the
// preference store, before the army and dice store files are deleted: a kill in between leaves no
// battle to continue, never a mix, and the conquest is kept however the game is closed after it.
void Enemy_Monster::Victory() {
    GameManager* hub = Hub();
    if (!hub) return;
    {
        engine::Preferences::Batch together(runtime().prefs());
        if (UI_Manager* ui = hub->GetUI_Manager()) ui->SetVictory();
        if (MoneyManager* money = hub->GetMoneyManager()) money->SaveMoneyAmount();
        if (const LevelManager* level = hub->GetLevelManager(); level && level->worldMap)
            Conquest::Store(runtime().prefs(), runtime().trace(), *level->worldMap, level->currentLevelIndex);
        if (WarManager* war = hub->GetWarManager()) {
            war->SetIsWon(true);
            war->Invoke_OnVictory();
        }
        if (AudioManager* audio = hub->GetAudioManager()) audio->Play_SoundFx(SoundType::VICTORY);
        if (HapticManager* haptics = hub->GetHapticManager()) haptics->VibratePeek();
        if (BattleManager::Instance) BattleManager::Instance->SetIsBattleWon(true);
        if (WaveManager* waves = hub->GetWaveManager()) waves->ResetWaveCounter();
    }
    if (PlayerArmyManager* army = hub->GetPlayerArmyManager()) {
        army->ClearArmy();
        army->RefreshSoldierList();
    }
    if (DiceManager* dice = hub->GetDiceManager()) dice->ClearDiceStoreSaveData();
    hub->ReportBattleFinished(true);
}

}  // namespace game
