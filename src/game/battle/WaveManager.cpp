/*
 * Keeps the battle's wave counter and boss flags in step with the preference store, drives the
 * wave panel and pays wave rewards. Init has to run first, because the rewards, tutorial calls and
 * checkpoint reach the other managers through the pointer it stores. The counter then picks an
 * entry of the level's wave data through CurrentWave, which serves both the reward payment and the
 * checkpoint. SaveWave builds on the rest: it saves files first and stores preferences last.
 */
#include "game/battle/WaveManager.h"

#include <iostream>

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/battle/WaveView.h"
#include "game/enemies/EnemyManager.h"
#include "game/flow/BattleManager.h"
#include "game/meta/MoneyManager.h"
#include "game/persistence/Global.h"
#include "game/puzzle/DiceManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void WaveManager::RemapReferences(const engine::CloneMap& map) { map.Remap(waveView); }

void WaveManager::Init(GameManager* manager) {
    gameManager = manager;
    engine::Preferences& prefs = runtime().prefs();
    currentWaveCounter = prefs.GetInt(Global::WaveCounterKey);
    if (prefs.GetInt(Global::BossEliminatedKey) == 1) isBossEliminated = true;
    const EnemyManager* enemies = manager ? manager->GetEnemyManager() : nullptr;
    // With a boss wave counter of 7, a stored counter of 3 and a stored flag of 1, the flag just
    // read is reset in both the store and the field. Otherwise the battle would start with its
    // boss already counted as eliminated.
    if (enemies && currentWaveCounter < enemies->GetBossWaveCounter()) {
        prefs.SetInt(Global::BossEliminatedKey, 0);
        isBossEliminated = false;
    }
    const LevelManager* level = manager ? manager->GetLevelManager() : nullptr;
    const EnemyWaveData* waves = level ? level->GetWaveData() : nullptr;
    // Done here so that the panel knows the boss's place before IncrementWaveCounter first lays
    // out its markers.
    if (waveView && waves) waveView->SetBossWave(waves->GetBossWaveCounter(), waves->HasBoss());
}

void WaveManager::IncrementWaveCounter(int totalWaveCount) {
    // isBossWave must be set before this call. At counter 7, starting the boss fight leaves 7, and
    // the next regular fight makes it 8.
    if (!isBossWave) ++currentWaveCounter;
    if (waveView) waveView->SetWaveStep(currentWaveCounter, totalWaveCount, isBossWave);
}

void WaveManager::SetIsBossEliminated(bool eliminated) {
    isBossEliminated = eliminated;
    // The checkpoint has already stored it with the rest; a second write would say nothing new.
    engine::Preferences& prefs = runtime().prefs();
    // Passing false changes the field alone; the stored flag is left as it is.
    if (eliminated && prefs.GetInt(Global::BossEliminatedKey) != 1) prefs.SetInt(Global::BossEliminatedKey, 1);
    if (gameManager && gameManager->GetTutorialManager()) gameManager->GetTutorialManager()->SaveFirstPhaseFinished_Battle();
}

const EnemyWaveData::WaveInfo* WaveManager::CurrentWave() const {
    const LevelManager* level = gameManager ? gameManager->GetLevelManager() : nullptr;
    const EnemyWaveData* waves = level ? level->GetWaveData() : nullptr;
    // The counter serves as a zero-based index: with 14 entries, 0 to 13 are valid and 14 gives
    // null. Null also covers a missing manager, level or wave data, so callers must test for it.
    if (!waves || currentWaveCounter < 0 || currentWaveCounter >= static_cast<int>(waves->waves.size())) return nullptr;
    return &waves->waves[static_cast<size_t>(currentWaveCounter)];
}

void WaveManager::SetWaveMoney() {
    MoneyManager* money = gameManager ? gameManager->GetMoneyManager() : nullptr;
    if (const EnemyWaveData::WaveInfo* wave = CurrentWave(); wave && money) money->IncreaseMoneyAmount_2(wave->rewardMoneyAmount);
}

void WaveManager::SetWavePanel(bool isOpened) {
    if (waveView) waveView->SetWavePanel(isOpened);
}

void WaveManager::ResetWaveCounter() { Global::ResetWaveKeys(runtime().prefs()); }

void WaveManager::SaveWave() {
    engine::Preferences& prefs = runtime().prefs();
    BattleManager* battle = BattleManager::Instance;
    if (battle && !battle->IsPreviousBattleFinished()) battle->SetGameContinue(0);
    PlayerArmyManager* army = gameManager ? gameManager->GetPlayerArmyManager() : nullptr;
    DiceManager* dice = gameManager ? gameManager->GetDiceManager() : nullptr;
    // Both saves run before either result is tested, so a failed army save does not skip the dice
    // store. An absent manager counts as saved.
    const bool armySaved = !army || army->SaveArmy();
    const bool storeSaved = !dice || dice->SaveDiceStoreSaveData();
    if (!armySaved || !storeSaved) {
        std::cerr << "kingsroll: the checkpoint could not be saved (" << runtime().files().LastError()
                  << "); this battle cannot be continued after the game is closed\n";
        runtime().trace().Emit("checkpoint_failed", {{"waveCounter", currentWaveCounter}});
        return;
    }
    {
        // The batch lasts to the closing brace, so the trace entry and the tutorial message below
        // come after it has ended.
        engine::Preferences::Batch together(prefs);
        // The boss fight's reward is earned with the boss's death, though shown with the next turn.
        if (MoneyManager* money = gameManager ? gameManager->GetMoneyManager() : nullptr)
            money->SaveMoneyAmount(CurrentWave() ? CurrentWave()->rewardMoneyAmount : 0);
        prefs.SetInt(Global::WaveCounterKey, currentWaveCounter);
        SetIsBossEliminated(true);  // with the tutorial's phase
        if (battle) battle->SetGameContinue(1);
    }
    runtime().trace().Emit("checkpoint_saved", {{"waveCounter", currentWaveCounter}});
    if (TutorialManager* t = gameManager ? gameManager->GetTutorialManager() : nullptr) t->ShowCheckpointMessage();
}

}  // namespace game
