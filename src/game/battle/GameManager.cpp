/*
 * Brings the battle up by running each manager's Init in a fixed order, then turns the battle's
 * progress into trace and analytics events. A manager whose handle is empty is skipped. The level
 * index that InitLevel sets feeds the enemies' wave data, the level name and the events, so the
 * level comes before all of them. The fight tally lives here, is filled through the pointer
 * TracedFightReport hands out, and leaves through ReportFight.
 */
#include "game/battle/GameManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/LevelManager.h"
#include "game/battle/SavedBattle.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WarManager.h"
#include "game/battle/WaveManager.h"
#include "game/combat/PoolManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/MoneyManager.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/settings/OptionsManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

void GameManager::OnCreate() {
    // Set before any Init runs, so code called from below can already reach the hub through
    // Instance.
    Instance = this;
    runtime().screen().SetSleepTimeout(engine::Screen::kNeverSleep);
    if (optionsManager) optionsManager->Init();
    audioManager = AudioManager::Instance;
    if (audioManager) {
        audioManager->Stop(SoundType::THEME_SONG);
        // Without an options manager the battle song plays; with one, its setting decides, and it
        // is asked only after its Init.
        if (!optionsManager || optionsManager->IsThemeSongEnabled()) audioManager->Play_ThemeSong(SoundType::BATTLE_THEME);
    }
    hapticManager = HapticManager::Instance;
    // GetWaveData and GetEnemyBoss look their level up by the index set here; called earlier, they
    // would use the index the component was built with.
    if (levelManager) levelManager->InitLevel();
    if (ui_manager) ui_manager->Init(this);
    if (enemyManager && levelManager)
        enemyManager->Init(levelManager->GetWaveData(), levelManager->GetEnemyBoss(), this);
    // The two checks must enclose the army's Init: this one can delete the army file before it is
    // read, the second counts the soldiers that came out of it.
    SavedBattle::CheckBeforeArmy(*this);
    if (playerArmyManager) playerArmyManager->Init(this);
    SavedBattle::CheckAfterArmy(*this);
    if (poolManager) {
        poolManager->Init(this);
        poolManager->EnableEnemyPools();
    }
    if (waveManager) waveManager->Init(this);
    if (diceManager) diceManager->Init(this);
    if (cardManager) cardManager->Init(this);
    if (puzzlePanelManager) puzzlePanelManager->Init(this);
    runtime().analytics().Send("level_started", {{"level", LevelName()}});
}

void GameManager::OnDestroy() {
    // Another hub may have taken Instance over by now; its pointer must survive this one's
    // destruction.
    if (Instance == this) Instance = nullptr;
}

void GameManager::ReportBattleFinished(bool isWon) {
    // The trace carries the index from zero, while analytics gets the name from one: index 0 is
    // "Level 1".
    runtime().trace().Emit(isWon ? "battle_won" : "battle_lost",
                           {{"level", levelManager ? levelManager->currentLevelIndex : 0}});
    runtime().analytics().Send("level_finished", {{"level", LevelName()}, {"won", isWon}, {"score", isWon ? 1.0 : 0.0}});
}

FightReport* GameManager::TracedFightReport() { return runtime().trace().Enabled() ? &fightReport_ : nullptr; }

void GameManager::ReportFight() {
    engine::Trace& trace = runtime().trace();
    if (trace.Enabled()) trace.Emit("fight_report", fightReport_.Fields());
}

int GameManager::GetTurnIndex() const {
    if (!waveManager) return 0;
    // With the counter at 4, the turn is 4 while the boss stands and 5 once it is eliminated.
    return waveManager->GetCurrentWaveCounter() + (waveManager->IsBossEliminated() ? 1 : 0);
}

std::string GameManager::LevelName() const {
    const int index = levelManager ? levelManager->currentLevelIndex : 0;
    return "Level " + std::to_string(index + 1);
}

void GameManager::RemapReferences(const engine::CloneMap& map) {
    // The audio and haptic managers are plain pointers that OnCreate takes from their own
    // instances, so they need no remapping.
    map.Remap(poolManager);
    map.Remap(enemyManager);
    map.Remap(playerArmyManager);
    map.Remap(levelManager);
    map.Remap(waveManager);
    map.Remap(diceManager);
    map.Remap(cardManager);
    map.Remap(puzzlePanelManager);
    map.Remap(ui_manager);
    map.Remap(warmanager);
    map.Remap(optionsManager);
    map.Remap(moneyManager);
    map.Remap(tutorialManager);
}

}  // namespace game
