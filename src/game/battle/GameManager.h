// The battle scene's hub: it references every battle manager, wires them together when the scene
// is created, and lets any battle component reach any manager (GameManager::Instance for those
// that hold no reference). It also keeps the screen awake, starts the battle's music and reports
// the start and end of each battle to analytics as "Level " + (level index + 1), and it keeps the
// fight's tally of blows for the trace's "fight_report" (FightReport.h).
//
// Creation, in this order: Instance; the screen never sleeps; the options; the audio manager
// (menu song stopped, battle song started when theme songs are on); the haptic manager; level,
// interface, enemies, army (a saved army is recreated here, once the saved battle is found
// usable: see SavedBattle), pools (the level's monster pools
// switched on), waves, dice, cards and puzzle panel; then the level-started analytics event. The
// army manager's own creation (its formation) must come before this one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/battle/FightReport.h"

namespace game {

class AudioManager;
class CardManager;
class DiceManager;
class EnemyManager;
class HapticManager;
class LevelManager;
class MoneyManager;
class OptionsManager;
class PlayerArmyManager;
class PoolManager;
class PuzzlePanelManager;
class TutorialManager;
class UI_Manager;
class WarManager;
class WaveManager;

class GameManager : public engine::ComponentOf<GameManager> {
public:
    static GameManager* Instance;

    engine::Handle<PoolManager> poolManager;
    engine::Handle<EnemyManager> enemyManager;
    engine::Handle<PlayerArmyManager> playerArmyManager;
    engine::Handle<LevelManager> levelManager;
    engine::Handle<WaveManager> waveManager;
    engine::Handle<DiceManager> diceManager;
    engine::Handle<CardManager> cardManager;
    engine::Handle<PuzzlePanelManager> puzzlePanelManager;
    engine::Handle<UI_Manager> ui_manager;
    engine::Handle<WarManager> warmanager;
    engine::Handle<OptionsManager> optionsManager;
    engine::Handle<MoneyManager> moneyManager;
    engine::Handle<TutorialManager> tutorialManager;
    AudioManager* audioManager = nullptr;
    HapticManager* hapticManager = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

    PoolManager* GetPoolManager() const { return poolManager.Get(); }
    EnemyManager* GetEnemyManager() const { return enemyManager.Get(); }
    PlayerArmyManager* GetPlayerArmyManager() const { return playerArmyManager.Get(); }
    LevelManager* GetLevelManager() const { return levelManager.Get(); }
    WaveManager* GetWaveManager() const { return waveManager.Get(); }
    DiceManager* GetDiceManager() const { return diceManager.Get(); }
    CardManager* GetCardManager() const { return cardManager.Get(); }
    PuzzlePanelManager* GetPuzzlePanelManager() const { return puzzlePanelManager.Get(); }
    UI_Manager* GetUI_Manager() const { return ui_manager.Get(); }
    WarManager* GetWarManager() const { return warmanager.Get(); }
    AudioManager* GetAudioManager() const { return audioManager; }
    HapticManager* GetHapticManager() const { return hapticManager; }
    OptionsManager* GetOptionsManager() const { return optionsManager.Get(); }
    MoneyManager* GetMoneyManager() const { return moneyManager.Get(); }
    TutorialManager* GetTutorialManager() const { return tutorialManager.Get(); }

    // The level's end for analytics: won with score 1.0, lost with 0.0.
    void ReportBattleFinished(bool isWon);

    // The fight's tally, for the weapons to count in: null while the trace is not written.
    FightReport* TracedFightReport();
    // A fight starts (the end of a turn): the tally starts from zero.
    void StartFightReport(bool boss) { fightReport_.Start(boss); }
    // "fight_report" with the tally so far: at a fight's end, or the King's fall.
    void ReportFight();

    // The turn index of the puzzle: the wave counter, plus 1 once the boss is eliminated.
    int GetTurnIndex() const;
    // "Level " followed by the level index plus 1.
    std::string LevelName() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    FightReport fightReport_;
};

}  // namespace game
