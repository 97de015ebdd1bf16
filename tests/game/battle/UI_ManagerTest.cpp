// The battle's banners and end panel on the battle scene's own interface: the boss's arrival plays
// the shake, the boss banner, the screen effect and the new-wave banner from the same frame for
// their set times; a banner asked for again while it plays starts over; the end panel shows the
// outcome's banner and its button resets the wave keys and leads to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/Runtime.h"
#include "game/battle/CameraShakeEffect.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WaveManager.h"
#include "game/battle/WaveView.h"
#include "game/flow/Loader.h"
#include "support/BattleFixture.h"

namespace {
// Both conditions have to hold: a hidden banner counts as not playing whatever its flag says, and
// a visible one counts only while its flag is set.
bool Playing(const engine::Animator* a) { return a->gameObject().ActiveSelf() && a->GetBool("isPlayed"); }

// Loads the battle scene before asking the hub for the interface, so each fixture starts from a
// freshly built scene with nothing shown yet.
struct UiFixture : test::BattleFixture {
    game::UI_Manager* ui = nullptr;
    UiFixture() {
        LoadBattle();
        ui = hub().GetUI_Manager();
    }
};
}  // namespace

TEST(UI_ManagerTest, TheBossArrivesWithAShakeBothBannersAndTheScreenEffectEachForItsTime) {
    UiFixture f;
    engine::CameraNoise* noise = f.ui->cameraShakeEffect->perlin.Get();
    ASSERT_NE(noise, nullptr) << "the battle camera has a noise channel";
    for (engine::Animator* a : {f.ui->newWaveFeedback.Get(), f.ui->bossWaveFeedback.Get(), f.ui->bossScreenEffect.Get(),
                                f.ui->checkpointReachedFeedback.Get()})
        EXPECT_FALSE(a->gameObject().ActiveSelf()) << "hidden while not playing";
    // Both requests come before a frame is run, so every time in the table below counts from the
    // same starting frame.
    f.ui->ShowBossWaveFeedback();
    f.ui->ShowNewWaveFeedback();
    f.Frames(1);
    EXPECT_EQ(noise->amplitudeGain, f.ui->cameraShakeEffect->shakeAmplitude);
    EXPECT_EQ(f.ui->bossWaveFeedback->CurrentState(), "Played");
    struct At {
        double time;
        bool shaking, boss, effect, newWave;
    };
    // The single frame run above already used 1/60 s, so the first step is 0.45 - 1/60, about
    // 0.433 s.
    double now = 1 / 60.0;
    // The moments sit just before and just after each end: the shake stops between 0.45 and 0.6 s,
    // the screen effect between 2.05 and 2.15 s, and both banners between 2.95 and 3.05 s.
    for (const At& at : {At{0.45, true, true, true, true}, At{0.6, false, true, true, true}, At{2.05, false, true, true, true},
                         At{2.15, false, true, false, true}, At{2.95, false, true, false, true},
                         At{3.05, false, false, false, false}}) {
        f.Seconds(at.time - now);
        now = at.time;
        SCOPED_TRACE("at " + std::to_string(at.time) + " s");
        EXPECT_EQ(noise->amplitudeGain > 0, at.shaking);
        EXPECT_EQ(Playing(f.ui->bossWaveFeedback.Get()), at.boss);
        EXPECT_EQ(Playing(f.ui->bossScreenEffect.Get()), at.effect);
        EXPECT_EQ(Playing(f.ui->newWaveFeedback.Get()), at.newWave);
    }
    // Playing is already false for a hidden object, so the flag is checked by itself to show that
    // it is cleared too.
    EXPECT_FALSE(f.ui->bossScreenEffect->GetBool("isPlayed"));
}

TEST(UI_ManagerTest, ABannerAskedForAgainWhileItPlaysStartsOverAndPlaysItsFullTime) {
    UiFixture f;
    engine::Animator* banner = f.ui->checkpointReachedFeedback.Get();
    f.ui->ShowCheckpointReachedFeedback();
    f.Seconds(2.0);
    EXPECT_GT(banner->ClipTime(), 1.9f);
    f.ui->ShowCheckpointReachedFeedback();
    f.Frames(1);
    EXPECT_LT(banner->ClipTime(), 0.05f) << "its clip starts again";
    // About 1.52 s after the second request and 3.52 s after the first, the banner has to be
    // visible still.
    f.Seconds(1.5);
    EXPECT_TRUE(Playing(banner)) << "the first play's end does not hide the second";
    // Now about 3.07 s after the second request, so the restarted play has run out as well.
    f.Seconds(1.55);
    EXPECT_FALSE(Playing(banner));
}

TEST(UI_ManagerTest, TheEndPanelShowsTheOutcomeAndItsButtonResetsTheWaveKeysAndLeadsToTheMainMenu) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        UiFixture f;
        EXPECT_FALSE(f.ui->endPanel->ActiveSelf());
        // Opened first, because the later check that the end panel hides it would otherwise pass
        // on a panel that was never shown.
        f.hub().GetWaveManager()->SetWavePanel(true);
        victory ? f.ui->SetVictory() : f.ui->SetDefeat();
        f.Frames(1);
        EXPECT_TRUE(f.ui->endPanel->ActiveInHierarchy());
        EXPECT_EQ(f.ui->victoryGo->ActiveSelf(), victory);
        EXPECT_EQ(f.ui->failedGo->ActiveSelf(), !victory);
        EXPECT_FALSE(f.hub().GetWaveManager()->waveView->wavePanel->ActiveSelf()) << "the fight's panel gives way";
        const auto shown = f.rt().trace().Events("end_panel_shown");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]["victory"], victory);

        // A checkpoint stored earlier in the battle stays offered: the button writes only the wave keys.
        f.rt().prefs().SetInt("GameContinues", 1);
        // Non-zero values, so that the zeros read after the tap can only come from the button.
        f.rt().prefs().SetInt("WaveCounter", 2);
        f.rt().prefs().SetInt("IsBossEliminated", 1);
        game::Loader::SetToBattleScene(true);
        f.Tap("Canvas/EndPanel/Window/NextButton");
        // The default of -1 tells a stored 0 from a key that is missing.
        EXPECT_EQ(f.rt().prefs().GetInt("WaveCounter", -1), 0);
        EXPECT_EQ(f.rt().prefs().GetInt("IsBossEliminated", -1), 0);
        EXPECT_EQ(f.rt().prefs().GetInt("GameContinues"), 1);
        EXPECT_FALSE(game::Loader::ToBattleScene());
        EXPECT_EQ(f.rt().ActiveScene().Name(), "LoadingScene");
        // The button leads to the loading scene first, which needs some time to pass on to the
        // menu.
        f.Seconds(3);
        EXPECT_EQ(f.rt().ActiveScene().Name(), "MainMenu");
    }
}
