// The audio manager: the random spread of every play, the options it follows, the table's lookups,
// the single instance that outlives scene loads, and theme songs muted while they play.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/Random.h"
#include "SettingsFixture.h"

using game::SoundType;
using test::MakeSound;

// The variance is the full width of the spread as a share of the base value, so half of it lies on
// either side. For volume 0.75 and variance 0.1 the factor runs from 0.95 to 1.05, which gives
// 0.7125 to 0.7875. The second case reaches 1.1, so clamping the volume to 1 would fail here.
TEST(AudioManagerTest, TheSpreadStaysInsideItsBoundsBothIncludedAndIsExactWithNoVariance) {
    struct Case {
        float volume, volumeVariance, pitch, pitchVariance;
        float volumeMin, volumeMax, pitchMin, pitchMax;
    } cases[] = {
        {0.75f, 0.1f, 1.0f, 0.1f, 0.7125f, 0.7875f, 0.95f, 1.05f},  // the defaults of a new entry
        {1.0f, 0.2f, 1.0f, 0.0f, 0.9f, 1.1f, 1.0f, 1.0f},           // asks above 1; pitch exact
        {0.5f, 0.0f, 2.0f, 0.0f, 0.5f, 0.5f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " ±" << c.volumeVariance << ", pitch " << c.pitch
                                        << " ±" << c.pitchVariance);
        test::SettingsFixture f;
        f.Build("Test", false, {MakeSound(SoundType::DICE, "Dice", c.volume, c.volumeVariance, c.pitch, c.pitchVariance)});
        // Start values far outside the ranges of the cases, so the first play replaces all four.
        float vmin = 10, vmax = -10, pmin = 10, pmax = -10;
        // Enough draws to come near both ends: the widest range in the cases is 0.2, and evenly
        // spread draws would lie about 0.00007 apart on average, well under the 0.002 allowed
        // below. The fixture's seed is fixed, so a run repeats the same draws.
        for (int i = 0; i < 3000; ++i) {
            f.Audio().Play_SoundFx(SoundType::DICE);
            vmin = std::min(vmin, f.Src(SoundType::DICE).volume());
            vmax = std::max(vmax, f.Src(SoundType::DICE).volume());
            pmin = std::min(pmin, f.Src(SoundType::DICE).pitch());
            pmax = std::max(pmax, f.Src(SoundType::DICE).pitch());
        }
        // Allows for float rounding in base * (1 + spread) at the very ends.
        constexpr float eps = 1e-6f;
        EXPECT_GE(vmin, c.volumeMin - eps);
        EXPECT_LE(vmax, c.volumeMax + eps);
        EXPECT_GE(pmin, c.pitchMin - eps);
        EXPECT_LE(pmax, c.pitchMax + eps);
        // The whole width is used: the draws come close to both ends.
        EXPECT_NEAR(vmin, c.volumeMin, 0.002f);
        EXPECT_NEAR(vmax, c.volumeMax, 0.002f);
        EXPECT_NEAR(pmin, c.pitchMin, 0.002f);
        EXPECT_NEAR(pmax, c.pitchMax, 0.002f);
        // Without variance the value must be exact, which the checks with a tolerance above cannot
        // show.
        if (c.volumeVariance == 0) {
            EXPECT_EQ(vmin, c.volume);
        }
        if (c.pitchVariance == 0) {
            EXPECT_EQ(pmax, c.pitch);
        }
    }
}

TEST(AudioManagerTest, TheVolumeIsDrawnBeforeThePitchFromTheRunsRandomNumbers) {
    test::SettingsFixture f(/*seed*/ 1);
    f.Build("Test", false, {MakeSound(SoundType::DICE, "Dice", 0.8f, 0.2f, 1.5f, 0.3f)});
    // A second generator with the fixture's seed foretells the draws. This holds only while
    // nothing in Build or between the plays takes a number from the run's generator, as an extra
    // draw would shift the later ones.
    engine::Random expected(1);
    for (int i = 0; i < 5; ++i) {
        // Half of each variance bounds the draw: 0.2 gives -0.1 to 0.1 for the volume, 0.3 gives
        // -0.15 to 0.15 for the pitch. Two separate statements fix the order of the draws.
        float a = expected.Range(-0.1f, 0.1f);
        float b = expected.Range(-0.15f, 0.15f);
        f.Audio().Play_SoundFx(SoundType::DICE);
        EXPECT_FLOAT_EQ(f.Src(SoundType::DICE).volume(), 0.8f * (1 + a));
        EXPECT_FLOAT_EQ(f.Src(SoundType::DICE).pitch(), 1.5f * (1 + b));
    }
    auto plays = f.Events("sound");
    ASSERT_EQ(plays.size(), 5u);
    // The last event can be compared with the source, which still holds the values of the fifth
    // play.
    EXPECT_EQ(plays[4]["sound"], "DICE");
    EXPECT_EQ(plays[4]["clip"], "Dice");
    EXPECT_FLOAT_EQ(plays[4]["volume"].get<float>(), f.Src(SoundType::DICE).volume());
}

TEST(AudioManagerTest, WithNoOptionsManagerEverythingPlaysAndWithSoundEffectsOffNoEffectDoes) {
    {
        test::SettingsFixture f;
        f.Build("Test", false);
        // Instance is static, so one left over from an earlier test would make this case follow
        // stored options.
        ASSERT_EQ(game::OptionsManager::Instance, nullptr);
        f.Audio().Play_SoundFx(SoundType::DICE);
        f.Audio().Play_ThemeSong(SoundType::THEME_SONG);
        auto plays = f.Events("sound");
        ASSERT_EQ(plays.size(), 2u);
        EXPECT_EQ(plays[1]["sound"], "THEME_SONG");
        EXPECT_EQ(plays[1]["muted"], false) << "no options manager: theme songs count as on";
    }
    {
        test::SettingsFixture f;
        // Stored before Build, so the options manager made there starts with sound effects off.
        f.rt.prefs().SetInt("SoundFx", -1);
        f.Build("MainMenu", true);
        f.rt.trace().ClearCaptured();
        f.Audio().Play_SoundFx(SoundType::DICE);
        EXPECT_TRUE(f.Events("sound").empty());
        EXPECT_FALSE(f.Src(SoundType::DICE).IsPlaying());
        f.Audio().Play_ThemeSong(SoundType::THEME_SONG);  // songs are no sound effects
        auto plays = f.Events("sound");
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0]["muted"], true) << "theme songs are off on a fresh install";
    }
}

TEST(AudioManagerTest, AKindWithoutAnEntryIsIgnoredAndTheFirstEntryOfAKindIsTheOneUsed) {
    test::SettingsFixture f;
    // This table replaces the default one, so the two kinds in the loop below have no entry. The
    // SPAWN entries differ in clip and volume to tell which one was used, and have no variance so
    // that the volume is exact.
    f.Build("Test", false,
            {MakeSound(SoundType::SPAWN, "Chime", 0.3f, 0, 1, 0), MakeSound(SoundType::SPAWN, "Dice", 0.9f, 0, 1, 0)});
    for (SoundType kind : {SoundType::UPGRADE, SoundType::THEME_SONG}) {
        f.Audio().Play_SoundFx(kind);
        f.Audio().Play_ThemeSong(kind);
        f.Audio().Stop(kind);
        f.Audio().MuteThemeSong(kind);
        f.Audio().UnMuteThemeSong(kind);
    }
    EXPECT_TRUE(f.Events("sound").empty());
    f.Audio().Play_SoundFx(SoundType::SPAWN);
    auto plays = f.Events("sound");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["clip"], "Chime");
    // A float 0.3f widened to double is about 0.300000012, which this comparison rejects, so the
    // event has to hold the plain decimal 0.3.
    EXPECT_DOUBLE_EQ(plays[0]["volume"].get<double>(), 0.3);
}

TEST(AudioManagerTest, EveryEntryGetsItsOwnSourceWithItsSettingsRoutedToTheManagersGroup) {
    test::SettingsFixture f;
    f.Build("Test", false);
    ASSERT_EQ(f.Audio().sounds.size(), 4u);
    for (auto& s : f.Audio().sounds) {
        ASSERT_TRUE(s.source);
        // The sources sit on the manager's own object, so they survive a scene load together with
        // it.
        EXPECT_EQ(&s.source->gameObject(), &f.Audio().gameObject());
        EXPECT_EQ(s.source->clip(), s.clip);
        EXPECT_EQ(s.source->loop(), s.loop);
        EXPECT_EQ(s.mixerGroup, "Master");
        EXPECT_EQ(s.source->outputGroup(), "Master");
    }
}

TEST(AudioManagerTest, OneManagerOutlivesSceneLoadsAndALaterCopyRemovesItself) {
    test::SettingsFixture f;
    f.Build("First", false);
    game::AudioManager* first = game::AudioManager::Instance;
    game::HapticManager* firstHaptics = game::HapticManager::Instance;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstHaptics, nullptr);
    f.Audio().Play_ThemeSong(SoundType::THEME_SONG);

    // The copy brings another clip for DICE, so the event of the play below shows whose table
    // answered.
    f.Build("Second", false, {MakeSound(SoundType::DICE, "Chime")});
    EXPECT_EQ(game::AudioManager::Instance, first);
    EXPECT_EQ(game::HapticManager::Instance, firstHaptics);
    EXPECT_EQ(f.rt.ActiveScene().Find("AudioManager"), nullptr) << "the copy is gone";
    EXPECT_EQ(f.rt.ActiveScene().Find("HapticManager"), nullptr);
    EXPECT_TRUE(f.Src(SoundType::THEME_SONG).IsPlaying()) << "the music played on through the load";
    f.Audio().Play_SoundFx(SoundType::DICE);
    EXPECT_EQ(f.Events("sound").back()["clip"], "Dice") << "the first manager's table";
}

TEST(AudioManagerTest, AMutedSongGoesOnPlayingSilentlyAndIsHeardAgainAtOnce) {
    test::SettingsFixture f;
    f.Build("Test", false);
    f.Audio().Play_ThemeSong(SoundType::THEME_SONG);
    f.Seconds(1);
    f.Audio().MuteThemeSong(SoundType::THEME_SONG);
    f.Seconds(10);  // longer than the clip: it loops
    engine::AudioSource& song = f.Src(SoundType::THEME_SONG);
    EXPECT_TRUE(song.IsPlaying());
    EXPECT_TRUE(song.mute());
    f.Audio().UnMuteThemeSong(SoundType::THEME_SONG);
    EXPECT_FALSE(song.mute());
    EXPECT_EQ(f.Events("sound").size(), 1u) << "muting neither restarts nor stops the song";
    f.Audio().Stop(SoundType::THEME_SONG);
    EXPECT_FALSE(song.IsPlaying());
}

TEST(AudioManagerTest, PlayingASongWithThemeSongsOnClearsAMuteLeftByAnEarlierScene) {
    test::SettingsFixture f;
    f.Build("MainMenu", true);  // fresh install: theme songs off
    f.Audio().Play_ThemeSong(SoundType::THEME_SONG);
    EXPECT_TRUE(f.Src(SoundType::THEME_SONG).mute());
    // The Build below makes a new options manager that reads this value, while the audio manager
    // lives on with its source still muted. The play itself therefore has to clear the mute.
    f.rt.prefs().SetInt("ThemeSong", 0);  // switched on elsewhere
    f.Build("MainMenu", true);
    f.Audio().Play_ThemeSong(SoundType::THEME_SONG);
    EXPECT_FALSE(f.Src(SoundType::THEME_SONG).mute());
    EXPECT_EQ(f.Events("sound").back()["muted"], false);
}
