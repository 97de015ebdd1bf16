// The battle's outcome is decided once, on the battle scene itself, by whichever comes first: the
// King's fall or the death of the last monster of the last wave. A monster or the boss killed after
// the King's fall (an arrow still on its way) wins nothing, ends no fight, saves no checkpoint and
// stores nothing; a blow that fells the King once the last wave is beaten loses nothing. Each
// battle shows one end panel, reports one end and stores what its one outcome stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFiles.h"
#include "engine/services/Preferences.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/EnemyUnit.h"
#include "game/flow/BattleManager.h"
#include "game/meta/MoneyManager.h"
#include "support/BattleFixture.h"

namespace {

// Level 1 continued from a checkpoint with one archer, its fight started.
struct OutcomeBattle : test::BattleFixture {
    static constexpr int kLastWave = 3;  // level 1 has 4 waves
    static constexpr int kBossWave = 2;  // its boss comes before the third

    // The fight of wave `waveCounter` up to the entry of its last enemy (the boss, for the boss wave
    // before the boss is eliminated).
    void Fight(int waveCounter, bool bossEliminated) {
        SaveCheckpoint(waveCounter, bossEliminated, {game::SoldierType::Archer});
        LoadBattle();
        Seconds(2);
        Tap(test::kPanelPath + "RollButton");
        Seconds(0.6);
        Tap(test::kPanelPath + "EndTurnButton");
        const bool boss = waveCounter == kBossWave && !bossEliminated;
        game::EnemyManager& enemies = *hub().GetEnemyManager();
        auto entered = [&] { return enemies.GetAliveEnemyNumber() > 0 && (boss || enemies.IsEnemyWaveFinished()); };
        for (int i = 0; i < 60 * 30 && !entered(); ++i) Frames(1);
        ASSERT_TRUE(entered()) << "every enemy of the fight entered";
        ASSERT_TRUE(rt().trace().Events("king_died").empty()) << "the King still stands";
    }

    // The army falls, then the King with it, as the enemies' blows would have it.
    void FellTheKing() {
        game::PlayerArmyManager& army = *hub().GetPlayerArmyManager();
        for (game::I_Soldier* s : std::vector<game::I_Soldier*>(army.GetSoldierList())) s->DecreaseCurrentHealth(1e6f);
        ASSERT_EQ(army.GetSoldierListCount(), 0);
        army.GetKing()->DecreaseHealth(1e6f);
        ASSERT_TRUE(army.GetKing()->IsDead());
    }

    // Every enemy on the field falls in the same frame.
    void KillEveryEnemy() {
        game::EnemySpawner& spawner = *hub().GetEnemyManager()->spawner;
        for (game::I_Enemy* e : std::vector<game::I_Enemy*>(spawner.GetSpawnedEnemyList()))
            e->DecreaseHealth(1e6f, game::DeathType::DEFAULT);
        ASSERT_EQ(hub().GetEnemyManager()->GetAliveEnemyNumber(), 0);
    }

    // What the data directory holds: each file's text by name.
    std::map<std::string, std::string> Stored() const {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(data.path())) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            out[e.path().filename().string()] = text.str();
        }
        return out;
    }

    size_t Count(const char* ev) { return rt().trace().Events(ev).size(); }

    // The battle's ends reported to analytics, as "won" values.
    std::vector<bool> Finishes() {
        std::vector<bool> out;
        for (const auto& e : rt().trace().Events("analytics"))
            if (e["event"] == "level_finished") out.push_back(e["won"]);
        return out;
    }

    // The one end panel, with the banner of `victory` and not the other.
    void ExpectOneEndPanel(bool victory) {
        const auto shown = rt().trace().Events("end_panel_shown");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]["victory"], victory);
        game::UI_Manager& ui = *hub().GetUI_Manager();
        EXPECT_EQ(ui.victoryGo->ActiveSelf(), victory);
        EXPECT_EQ(ui.failedGo->ActiveSelf(), !victory);
    }

    // The end panel's button, then the main menu: the countries it conquered.
    size_t ConquestsInTheMenu() {
        Tap("Canvas/EndPanel/Window/NextButton");
        Seconds(3);
        EXPECT_EQ(rt().ActiveScene().Name(), "MainMenu");
        Frames(2);
        return Count("country_conquered");
    }
};

}  // namespace

TEST(BattleOutcomeTest, AMonsterKilledAfterTheKingsFallWinsNothingEndsNoFightAndStoresNothing) {
    struct Case {
        const char* what;
        int waveCounter;
    };
    for (const Case& c : {Case{"the last wave", OutcomeBattle::kLastWave}, Case{"a regular wave", 1}}) {
        SCOPED_TRACE(c.what);
        OutcomeBattle f;
        f.Fight(c.waveCounter, c.waveCounter > OutcomeBattle::kBossWave);
        f.FellTheKing();
        f.Seconds(2.6);  // the defeat panel is up
        const auto stored = f.Stored();
        const size_t moneyChanges = f.Count("money_changed");
        f.KillEveryEnemy();
        f.Seconds(3);

        EXPECT_EQ(f.Count("fight_ended"), 0u) << "no fight ends once the battle is lost";
        EXPECT_EQ(f.Count("battle_won"), 0u);
        EXPECT_EQ(f.Count("battle_lost"), 1u);
        EXPECT_EQ(f.Finishes(), std::vector<bool>{false});
        f.ExpectOneEndPanel(false);
        EXPECT_EQ(f.Count("money_changed"), moneyChanges) << "no reward is paid";
        EXPECT_EQ(f.Stored(), stored) << "no money, wave key, army or dice store written";
        EXPECT_EQ(f.rt().prefs().GetInt("GameContinues"), 1) << "the checkpoint stays offered";
        EXPECT_FALSE(game::BattleManager::Instance->IsBattleWon());
        EXPECT_EQ(f.ConquestsInTheMenu(), 0u);
        EXPECT_EQ(f.rt().prefs().GetInt("CountryConqured0"), 0);
    }
}

TEST(BattleOutcomeTest, TheBossKilledAfterTheKingsFallSavesNoCheckpoint) {
    OutcomeBattle f;
    f.Fight(OutcomeBattle::kBossWave, false);
    ASSERT_EQ(f.hub().GetEnemyManager()->GetAliveEnemyNumber(), 1) << "the boss, alone";
    f.FellTheKing();
    f.Seconds(1);
    const auto stored = f.Stored();
    f.KillEveryEnemy();
    f.Frames(1);
    engine::Animator& banner = *f.hub().GetUI_Manager()->checkpointReachedFeedback;
    EXPECT_FALSE(banner.gameObject().ActiveSelf() && banner.GetBool("isPlayed")) << "no checkpoint banner";
    f.Seconds(3);

    EXPECT_EQ(f.Count("checkpoint_saved"), 0u);
    EXPECT_EQ(f.Count("checkpoint_failed"), 0u);
    EXPECT_EQ(f.Count("fight_ended"), 0u);
    EXPECT_EQ(f.Stored(), stored) << "the army file and the preferences as the King's fall left them";
    EXPECT_EQ(f.rt().prefs().GetInt("WaveCounter"), OutcomeBattle::kBossWave);
    EXPECT_EQ(f.rt().prefs().GetInt("IsBossEliminated"), 0);
    EXPECT_EQ(f.rt().prefs().GetInt("GameContinues"), 1);
    f.ExpectOneEndPanel(false);
    EXPECT_EQ(f.Finishes(), std::vector<bool>{false});
}

TEST(BattleOutcomeTest, TheKingFallingOnceTheLastWaveIsBeatenLosesNothing) {
    struct Case {
        const char* what;
        double after;  // seconds from the last monster's death to the King's fall
    };
    for (const Case& c : {Case{"while the last monster's body lies", 1.0}, Case{"after the victory panel", 3.0}}) {
        SCOPED_TRACE(c.what);
        OutcomeBattle f;
        f.Fight(OutcomeBattle::kLastWave, true);
        f.KillEveryEnemy();
        f.Seconds(c.after);
        const auto storedBefore = f.Stored();
        f.FellTheKing();
        f.Seconds(3);

        EXPECT_EQ(f.Count("battle_won"), 1u);
        EXPECT_EQ(f.Count("battle_lost"), 0u);
        EXPECT_EQ(f.Count("king_died"), 0u);
        EXPECT_EQ(f.Finishes(), std::vector<bool>{true});
        f.ExpectOneEndPanel(true);
        if (c.after > game::EnemyUnit::kDeathDuration) {
            EXPECT_EQ(f.Stored(), storedBefore) << "the fall stores nothing over the victory";
        }
        EXPECT_EQ(f.rt().prefs().GetInt("GameContinues", -1), 0) << "the battle is over, as won";
        EXPECT_EQ(f.rt().prefs().GetInt("WaveCounter", -1), 0);
        EXPECT_TRUE(game::BattleManager::Instance->IsBattleWon());
        EXPECT_EQ(f.ConquestsInTheMenu(), 1u);
        EXPECT_EQ(f.rt().prefs().GetInt("CountryConqured0"), 1);
    }
}

TEST(BattleOutcomeTest, AWonBattleStoresItsConquestWithItsMoneyInOneWriteSoAGameClosedOnTheVictoryPanelKeepsIt) {
    OutcomeBattle f;
    f.Fight(OutcomeBattle::kLastWave, true);
    int writes = 0;
    f.rt().files().SetOnWrite([&] {
        ++writes;
        return true;
    });
    f.KillEveryEnemy();
    f.Seconds(3);  // the victory panel is up; the game is closed here
    f.rt().files().SetOnWrite(nullptr);
    ASSERT_EQ(f.Count("battle_won"), 1u);
    EXPECT_EQ(writes, 3) << "money, the cleared battle and the conquest in one replace of the store, then the "
                            "army and dice store files deleted";

    engine::Preferences stored(f.rt().files(), nullptr);  // the file as a next start reads it
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.GetInt("CountryConqured0"), 1);
    EXPECT_EQ(stored.GetInt("TargetCountry"), 1);
    EXPECT_EQ(stored.GetInt("LevelIndex"), 1);
    EXPECT_EQ(stored.GetInt("FirstCountryConqured"), 1);
    EXPECT_EQ(stored.GetInt("GameContinues", -1), 0);
    EXPECT_EQ(stored.GetFloat("MoneyAmount"), f.hub().GetMoneyManager()->GetMoneyAmount());
    EXPECT_EQ(f.Count("country_conquered"), 1u) << "said when it is stored";

    // The menu shows it once and conquers nothing more.
    EXPECT_EQ(f.ConquestsInTheMenu(), 1u);
    EXPECT_EQ(f.rt().prefs().GetInt("TargetCountry"), 1);
    EXPECT_EQ(game::BattleManager::Instance->GetCurrentLevelIndex(), 1);
}
