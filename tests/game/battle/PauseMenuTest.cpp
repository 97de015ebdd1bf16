// The battle's pause on the battle scene: the pause button, the options button and the player's
// leaving all stop the clock and open the pause panel, in a puzzle turn as in a fight; Resume goes
// on; Options opens over the panel while the clock stands; Leave battle asks first and leaves for
// the main menu without storing anything; once the end panel shows nothing pauses.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/enemies/EnemyManager.h"
#include "support/BattleFixture.h"

namespace {
using game::SoldierType;

const std::string kPanel = "Canvas/PausePanel/";

struct PauseFixture : test::BattleFixture {
    bool Shown(const std::string& path) {
        engine::GameObject* o = rt().Find(path);
        return o && o->ActiveInHierarchy();
    }
    float OptionsScale() { return rt().Find("Canvas/OptionsPanel")->transform().LocalScale().x; }
    // The battle stands: no game time passes over many frames.
    void ExpectStanding() {
        const double t = rt().time().time;
        const auto step = rt().time().frame;
        Frames(60);
        EXPECT_EQ(rt().time().time, t);
        EXPECT_EQ(rt().time().frame, step);
    }
};
}  // namespace

TEST(PauseMenuTest, ThePauseButtonStopsThePuzzleTurnAndTheFightUntilResume) {
    for (bool fight : {false, true}) {
        PauseFixture f;
        if (fight) {
            ASSERT_NO_FATAL_FAILURE(f.StartFight({SoldierType::Archer}, 1));
        } else {
            f.LoadBattle();
            f.Seconds(2);
        }
        EXPECT_FALSE(f.Shown("Canvas/PausePanel"));
        f.Tap("Canvas/PauseButton");
        ASSERT_TRUE(f.rt().Paused()) << (fight ? "fight" : "puzzle turn");
        EXPECT_TRUE(f.Shown(kPanel + "Window/ResumeButton"));
        EXPECT_FALSE(f.Shown(kPanel + "LeaveQuestion"));
        f.ExpectStanding();
        f.Tap(kPanel + "Window/ResumeButton");
        EXPECT_FALSE(f.rt().Paused());
        EXPECT_FALSE(f.Shown("Canvas/PausePanel"));
        const double t = f.rt().time().time;
        f.Frames(10);
        EXPECT_GT(f.rt().time().time, t);
        auto events = f.rt().trace().Events("paused");
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0]["paused"], true);
        EXPECT_EQ(events[1]["paused"], false);
    }
}

TEST(PauseMenuTest, OptionsInABattlePauseItAndOpenOverThePausePanel) {
    PauseFixture f;
    ASSERT_NO_FATAL_FAILURE(f.StartFight({SoldierType::Archer}, 1));
    f.Tap("Canvas/OptionsButton");
    EXPECT_TRUE(f.rt().Paused()) << "the fight does not run on behind the options";
    EXPECT_TRUE(f.Shown(kPanel + "Window"));
    f.Frames(20);
    EXPECT_EQ(f.OptionsScale(), 1.0f) << "the options open while the clock stands";
    f.Tap("Canvas/OptionsPanel/Window/CloseButton");
    f.Frames(20);
    EXPECT_EQ(f.OptionsScale(), 0.0f);
    EXPECT_TRUE(f.rt().Paused());
    EXPECT_TRUE(f.Shown(kPanel + "Window")) << "closing the options goes back to the pause panel";
    f.Tap(kPanel + "Window/OptionsButton");
    f.Frames(20);
    EXPECT_EQ(f.OptionsScale(), 1.0f);
    f.ExpectStanding();
}

TEST(PauseMenuTest, LosingThePlayerPausesUntilResumeAndNothingPausesOnceTheEndPanelShows) {
    PauseFixture f;
    ASSERT_NO_FATAL_FAILURE(f.StartFight({SoldierType::Archer}, 1));
    f.rt().focus().Set(false);
    EXPECT_TRUE(f.rt().Paused());
    EXPECT_TRUE(f.Shown(kPanel + "Window"));
    f.rt().focus().Set(true);
    f.ExpectStanding();
    EXPECT_TRUE(f.Shown(kPanel + "Window")) << "the player's return waits for Resume";
    f.Tap(kPanel + "Window/ResumeButton");
    EXPECT_FALSE(f.rt().Paused());

    f.hub().GetUI_Manager()->SetDefeat();
    f.Frames(1);
    EXPECT_FALSE(f.Shown("Canvas/PauseButton"));
    f.rt().focus().Set(false);
    EXPECT_FALSE(f.rt().Paused());
    EXPECT_FALSE(f.Shown("Canvas/PausePanel"));
}

TEST(PauseMenuTest, LeavingAsksFirstAndGoesToTheMainMenuStoringNothing) {
    PauseFixture f;
    ASSERT_NO_FATAL_FAILURE(f.StartFight({SoldierType::Archer}, 1));
    f.Tap("Canvas/PauseButton");
    f.Tap(kPanel + "Window/LeaveButton");
    EXPECT_TRUE(f.Shown(kPanel + "LeaveQuestion"));
    EXPECT_FALSE(f.Shown(kPanel + "Window"));
    f.Tap(kPanel + "LeaveQuestion/StayButton");
    EXPECT_TRUE(f.Shown(kPanel + "Window"));
    EXPECT_EQ(f.rt().scenes().ActiveSceneName(), "GameScene");
    EXPECT_TRUE(f.rt().Paused());

    f.Tap(kPanel + "Window/LeaveButton");
    f.rt().trace().ClearCaptured();
    f.Tap(kPanel + "LeaveQuestion/LeaveButton");
    EXPECT_EQ(f.rt().scenes().ActiveSceneName(), "LoadingScene");
    EXPECT_FALSE(f.rt().Paused()) << "the next scene's clock goes";
    for (int i = 0; i < 600 && f.rt().scenes().ActiveSceneName() != "MainMenu"; ++i) f.Frames(1);
    EXPECT_EQ(f.rt().scenes().ActiveSceneName(), "MainMenu");
    // What the main menu writes as it opens, it writes after a start too; on the way nothing is.
    const auto menu = f.rt().trace().Events("scene_loaded").back()["frame"];
    for (const auto& line : f.rt().trace().Captured()) {
        if (line["frame"] == menu) break;
        for (const char* write : {"pref_set", "file_written", "file_deleted"})
            EXPECT_NE(line["ev"], write) << line.dump();
    }
    EXPECT_EQ(f.rt().prefs().GetInt("GameContinues"), 1) << "the checkpoint stays to be continued";
}
