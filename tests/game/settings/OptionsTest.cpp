// The options: what the stored values mean, the panel's toggles flipping and storing them, the
// current scene's theme song muted and unmuted with them, the panel scaled open and shut, and the
// haptic manager's three vibrations.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "engine/ui/Button.h"
#include "game/settings/OptionsView.h"

using game::SoundType;

namespace {
// Looks at the object's own switch and not at its parents, so the result does not depend on
// whether the panel around it is active.
bool Shown(const engine::Handle<engine::Image>& image) { return image->gameObject().ActiveSelf(); }
bool Shown(const engine::Handle<engine::Button>& toggle) { return toggle->gameObject().ActiveSelf(); }
}  // namespace

// Each stored value is put in place before Build, then read back twice: through the manager's
// getters and through the images and toggles of the view, where the enabled and the disabled half
// of a pair must be opposites. An absent key is the only case in which the three options differ.
TEST(OptionsTest, StoredValuesReadAsOnOnlyWhenZeroAndAnAbsentThemeSongIsOff) {
    // Absent, 0, -1, and any other value; for each the switch that results, per key.
    struct Case {
        const char* what;
        int stored;  // 99: absent
        bool soundFx, themeSong, haptics;
    } cases[] = {
        {"absent (fresh install)", 99, true, false, true},
        {"0", 0, true, true, true},
        {"-1", -1, false, false, false},
        {"1", 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SettingsFixture f;
        // For 99 nothing is written, so the keys stay absent and the defaults apply.
        if (c.stored != 99)
            for (const char* key : {"SoundFx", "ThemeSong", "Haptics"}) f.rt.prefs().SetInt(key, c.stored);
        // Drops the events of the SetInt calls above, so that a pref_set found at the end can only
        // come from building the options.
        f.rt.trace().ClearCaptured();
        f.Build("MainMenu", true);
        ASSERT_EQ(game::OptionsManager::Instance, f.options);
        EXPECT_EQ(f.options->IsSoundFxEnabled(), c.soundFx);
        EXPECT_EQ(f.options->IsThemeSongEnabled(), c.themeSong);
        EXPECT_EQ(f.options->IsHapticEnabled(), c.haptics);
        game::OptionsView& v = *f.options->optionsView;
        EXPECT_EQ(Shown(v.soundFxEnabled_Image), c.soundFx);
        EXPECT_EQ(Shown(v.soundFxEnabled_Toggle), c.soundFx);
        EXPECT_EQ(Shown(v.soundFxDisabled_Image), !c.soundFx);
        EXPECT_EQ(Shown(v.soundFxDisabled_Toggle), !c.soundFx);
        EXPECT_EQ(Shown(v.themeSongEnabled_Toggle), c.themeSong);
        EXPECT_EQ(Shown(v.themeSongDisabled_Image), !c.themeSong);
        EXPECT_EQ(Shown(v.hapticsEnabled_Image), c.haptics);
        EXPECT_EQ(Shown(v.hapticsDisabled_Toggle), !c.haptics);
        EXPECT_TRUE(f.Events("pref_set").empty()) << "loading the options stores nothing";
    }
}

TEST(OptionsTest, PressingTheVisibleToggleFlipsTheOptionAndStoresItAtOnce) {
    test::SettingsFixture f;
    f.Build("MainMenu", true);
    game::OptionsView& v = *f.options->optionsView;
    // One row per option lets a single loop drive all three. The toggles are references to the
    // view's own handles, and the getter is a member pointer called on the manager.
    struct Option {
        const char* key;
        engine::Handle<engine::Button>& enabledToggle;
        engine::Handle<engine::Button>& disabledToggle;
        bool (game::OptionsManager::*on)() const;
    } options[] = {
        {"SoundFx", v.soundFxEnabled_Toggle, v.soundFxDisabled_Toggle, &game::OptionsManager::IsSoundFxEnabled},
        {"ThemeSong", v.themeSongEnabled_Toggle, v.themeSongDisabled_Toggle, &game::OptionsManager::IsThemeSongEnabled},
        {"Haptics", v.hapticsEnabled_Toggle, v.hapticsDisabled_Toggle, &game::OptionsManager::IsHapticEnabled},
    };
    for (Option& o : options) {
        SCOPED_TRACE(o.key);
        // On a fresh install sound effects and haptics start on and the theme song starts off, so
        // the loop covers both starting states.
        bool wasOn = (f.options->*o.on)();
        (wasOn ? o.disabledToggle : o.enabledToggle)->Click();  // hidden: nothing happens
        EXPECT_EQ((f.options->*o.on)(), wasOn);
        // The click on the hidden toggle must not even write the unchanged value, so the key is
        // still absent.
        EXPECT_FALSE(f.rt.prefs().HasKey(o.key));
        // Two flips lead there and back. For SoundFx the first press turns it off and stores -1,
        // the second turns it on again and stores 0.
        for (int flip = 0; flip < 2; ++flip) {
            bool on = (f.options->*o.on)();
            (on ? o.enabledToggle : o.disabledToggle)->Click();
            EXPECT_EQ((f.options->*o.on)(), !on);
            // The fallback 42 is neither -1 nor 0, so a key that was not stored fails the check.
            EXPECT_EQ(f.rt.prefs().GetInt(o.key, 42), on ? -1 : 0);
            EXPECT_EQ(Shown(o.enabledToggle), !on);
            EXPECT_EQ(Shown(o.disabledToggle), on);
        }
    }
}

TEST(OptionsTest, TheThemeSongToggleMutesAndUnmutesTheSongOfTheCurrentSceneOnly) {
    for (const char* scene : {"MainMenu", "GameScene", "LoadingScene"}) {
        SCOPED_TRACE(scene);
        // Only GameScene has the battle theme as its song; the other two names, LoadingScene
        // included, go with THEME_SONG.
        bool battle = std::string(scene) == "GameScene";
        SoundType mine = battle ? SoundType::BATTLE_THEME : SoundType::THEME_SONG;
        SoundType other = battle ? SoundType::THEME_SONG : SoundType::BATTLE_THEME;
        test::SettingsFixture f;
        f.Build(scene, true);  // theme songs off
        // Both songs are started while theme songs are off, so both play muted and a toggle that
        // reached the wrong one would show.
        f.Audio().Play_ThemeSong(SoundType::THEME_SONG);
        f.Audio().Play_ThemeSong(SoundType::BATTLE_THEME);
        ASSERT_TRUE(f.Src(mine).mute());
        f.options->optionsView->themeSongDisabled_Toggle->Click();  // on
        EXPECT_FALSE(f.Src(mine).mute()) << "the song already playing is heard at once";
        EXPECT_TRUE(f.Src(mine).IsPlaying());
        EXPECT_TRUE(f.Src(other).mute()) << "the other scene's song is left alone";
        f.options->optionsView->themeSongEnabled_Toggle->Click();  // off
        EXPECT_TRUE(f.Src(mine).mute());
        EXPECT_TRUE(f.Src(mine).IsPlaying()) << "never stopped, only muted";
    }
}

TEST(OptionsTest, ThePanelScalesOpenAndShutAndACloseDuringTheOpeningWins) {
    test::SettingsFixture f;
    f.Build("MainMenu", true);
    game::OptionsView& v = *f.options->optionsView;
    // The panel's x scale tells its state: 0 is shut, 1 is open, and values between are a movement
    // under way.
    auto scale = [&] { return v.optionsPanel->transform().LocalScale().x; };
    EXPECT_EQ(scale(), 0.0f) << "closed from the start";
    f.options->optionsBtn->Click();
    // 0.2 s of the 0.25 s opening: past halfway but not yet at full size.
    f.Seconds(0.2);
    EXPECT_GT(scale(), 0.5f);
    EXPECT_LT(scale(), 1.0f);
    f.Seconds(0.1);
    EXPECT_EQ(scale(), 1.0f) << "open after 0.25 s";
    bool soundFx = f.options->IsSoundFxEnabled();
    v.closeButton->Click();
    f.Seconds(0.1);
    EXPECT_GT(scale(), 0.0f);
    f.Seconds(0.1);
    EXPECT_EQ(scale(), 0.0f) << "shut after 0.15 s";
    EXPECT_EQ(f.options->IsSoundFxEnabled(), soundFx) << "closing changes no option";

    // Shut before it has opened: the close ends before the opening would have.
    f.options->optionsBtn->Click();
    // The close starts 0.05 s into the opening and takes 0.15 s, so it ends at about 0.2 s, before
    // the opening's 0.25 s. An opening left running would set the scale back to 1 afterwards.
    f.Seconds(0.05);
    f.options->CloseOptionsPanel();
    // Waits well past the end of both movements, so a late change by the opening would be seen.
    f.Seconds(0.5);
    EXPECT_EQ(scale(), 0.0f);
}

TEST(OptionsTest, TheOptionsManagerOfAnUnloadedSceneIsNoLongerAsked) {
    test::SettingsFixture f;
    // With effects stored as off, a manager still asked after its scene is gone would silence the
    // play below and leave no event.
    f.rt.prefs().SetInt("SoundFx", -1);
    f.Build("MainMenu", true);
    ASSERT_NE(game::OptionsManager::Instance, nullptr);
    // Built without the panel, so no new options manager takes the place of the old one.
    f.Build("LoadingScene", false);
    EXPECT_EQ(game::OptionsManager::Instance, nullptr);
    f.Audio().Play_SoundFx(SoundType::DICE);
    EXPECT_EQ(f.Events("sound").size(), 1u) << "with no options manager, sound effects play";
}

// The first case stores -1 but builds no options manager, which shows that the haptic manager asks
// that manager and does not read the stored value itself.
TEST(HapticManagerTest, ThreeVibrationsWhileVibrationIsOnOrNoOptionsManagerIsAliveAndNoneWhenOff) {
    struct Case {
        const char* what;
        bool withOptions;
        int stored;  // 99: absent
        bool vibrates;
    } cases[] = {{"no options manager", false, -1, true},
                 {"fresh install", true, 99, true},
                 {"vibration off", true, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SettingsFixture f;
        if (c.stored != 99) f.rt.prefs().SetInt("Haptics", c.stored);
        f.Build("MainMenu", c.withOptions);
        EXPECT_TRUE(f.rt.haptics().IsInitialised()) << "the plug-in is made ready on the first frame";
        game::HapticManager& h = *game::HapticManager::Instance;
        h.VibratePop();
        h.VibratePeek();
        h.Vibrate3Times();
        auto v = f.Events("vibrate");
        if (!c.vibrates) {
            EXPECT_TRUE(v.empty());
            // Nothing was recorded, so the indexed checks below must be skipped for this case.
            continue;
        }
        // Stops the test on a wrong count before v is indexed.
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0]["ms"], 50);
        EXPECT_EQ(v[1]["ms"], 100);
        EXPECT_EQ(v[2]["pattern"], nlohmann::ordered_json(engine::HapticsDevice::ThreePulses()));
    }
}
