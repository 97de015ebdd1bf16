// The fights' pace on the battle scene: the chosen speed runs its steps per drawn frame from the
// end-turn press until the panel is back up (puzzle turns keep one), the speed button switches it
// and stores the choice for every later fight, and a run's own speed stands for the stored one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/battle/FightSpeedChoice.h"
#include "game/battle/GameManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "support/BattleFixture.h"

namespace {
using game::SoldierType;

struct SpeedFixture : test::BattleFixture {
    // How many steps of game time the next drawn frame runs.
    int StepsOfAFrame() {
        const auto before = rt().time().frame;
        Frames(1);
        return static_cast<int>(rt().time().frame - before);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = rt().Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Label() { return rt().Find("Canvas/SpeedButton")->GetComponent<engine::Text>()->text; }
    // A continued battle of a strong army, in its puzzle turn.
    void Battle() {
        SaveCheckpoint(0, false,
                       {SoldierType::Swordsman, SoldierType::Swordsman, SoldierType::Archer, SoldierType::Archer});
        LoadBattle();
        Seconds(2);
    }
    void EndTurn() {
        Tap(test::kPanelPath + "RollButton");
        Seconds(0.6);
        Tap(test::kPanelPath + "EndTurnButton");
    }
    // Runs the fight until the panel is back up; fails the test when it does not come.
    void FinishFight() {
        game::PuzzlePanelManager& panel = *hub().GetPuzzlePanelManager();
        for (int i = 0; i < 20000 && (!panel.IsUp() || panel.IsMoving()); ++i) Frames(1);
        ASSERT_TRUE(panel.IsUp() && !panel.IsMoving()) << "the army won the first wave";
    }
    int StoredSpeed() { return rt().prefs().GetInt(game::FightSpeedChoice::kKey, 0); }
};
}  // namespace

TEST(FightSpeedTest, DoubleSpeedRunsTwoStepsADrawnFrameFromTheEndOfTurnUntilThePanelIsUp) {
    SpeedFixture f;
    f.rt().prefs().SetInt(game::FightSpeedChoice::kKey, 2);
    f.Battle();
    EXPECT_EQ(f.StepsOfAFrame(), 1) << "the puzzle turn keeps its pace";
    EXPECT_FALSE(f.Shown("Canvas/SpeedButton")) << "the speed button is the fight's";
    EXPECT_TRUE(f.Shown("Canvas/PauseButton"));
    f.EndTurn();
    EXPECT_EQ(f.StepsOfAFrame(), 2);
    EXPECT_TRUE(f.Shown("Canvas/SpeedButton"));
    EXPECT_EQ(f.Label(), "x2");
    auto started = f.rt().trace().Events("fight_started");
    auto speeds = f.rt().trace().Events("fight_speed");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(speeds.size(), 1u) << "a fight run faster than normal says so at its start";
    EXPECT_EQ(speeds[0]["speed"], 2);
    EXPECT_EQ(speeds[0]["t"], started[0]["t"]);
    ASSERT_NO_FATAL_FAILURE(f.FinishFight());
    EXPECT_EQ(f.StepsOfAFrame(), 1);
    EXPECT_FALSE(f.Shown("Canvas/SpeedButton"));
    EXPECT_EQ(f.rt().trace().Events("fight_speed").size(), 1u);
}

TEST(FightSpeedTest, TheButtonSwitchesTheSpeedAndStoresTheChoiceForEveryLaterFight) {
    SpeedFixture f;
    f.Battle();
    f.EndTurn();
    EXPECT_EQ(f.StepsOfAFrame(), 1) << "normal speed when nothing is stored";
    EXPECT_EQ(f.Label(), "x1");
    EXPECT_TRUE(f.rt().trace().Events("fight_speed").empty()) << "a fight at normal speed says nothing";
    f.Tap("Canvas/SpeedButton");
    EXPECT_EQ(f.StepsOfAFrame(), 2);
    EXPECT_EQ(f.Label(), "x2");
    EXPECT_EQ(f.StoredSpeed(), 2);
    f.Tap("Canvas/SpeedButton");
    EXPECT_EQ(f.StepsOfAFrame(), 1);
    EXPECT_EQ(f.StoredSpeed(), 1);
    f.Tap("Canvas/SpeedButton");
    auto speeds = f.rt().trace().Events("fight_speed");
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_EQ(speeds[0]["speed"], 2);
    EXPECT_EQ(speeds[1]["speed"], 1);

    // A battle left in the middle of a fight: the next scene runs at one step a frame, and the
    // next battle's fights at the stored double speed.
    f.Battle();
    EXPECT_EQ(f.StepsOfAFrame(), 1);
    f.EndTurn();
    EXPECT_EQ(f.StepsOfAFrame(), 2);
}

TEST(FightSpeedTest, TheRunsSpeedStandsForTheStoredChoiceUntilThePlayerChooses) {
    struct Case {
        int stored;  // 0: none
        int run;     // 0: none
        int expected;
    };
    for (const Case c : {Case{0, 0, 1}, Case{2, 0, 2}, Case{1, 2, 2}, Case{2, 1, 1}, Case{7, 0, 1}, Case{-1, 2, 2}}) {
        test::BattleFixture f;
        if (c.stored) f.rt().prefs().SetInt(game::FightSpeedChoice::kKey, c.stored);
        game::FightSpeedChoice::SetForRun(c.run);
        EXPECT_EQ(game::FightSpeedChoice::Current(f.rt().prefs()), c.expected) << c.stored << " " << c.run;
    }
    SpeedFixture f;
    game::FightSpeedChoice::SetForRun(2);
    f.Battle();
    f.EndTurn();
    EXPECT_EQ(f.StepsOfAFrame(), 2);
    EXPECT_EQ(f.StoredSpeed(), 0) << "the run's speed is not stored";
    f.Tap("Canvas/SpeedButton");
    EXPECT_EQ(f.StoredSpeed(), 1);
    EXPECT_EQ(game::FightSpeedChoice::Current(f.rt().prefs()), 1) << "the player's choice replaces the run's";
    game::FightSpeedChoice::SetForRun(0);
}
