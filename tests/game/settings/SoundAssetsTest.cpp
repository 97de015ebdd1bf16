// The shipped sound: every kind of the table has an entry whose clip has a recipe, every clip is
// made with sound in it, and the game starts its menu music as the menu opens. Broken data is
// reported with the file and the place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "SettingsFixture.h"
#include "engine/audio/AudioDevice.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SoundAssets.h"
#include "support/TempDataDir.h"

namespace {
// A device that keeps the samples (the recording one keeps silence of the right length).
class SampleKeeper : public engine::AudioDevice {
public:
    SampleKeeper() : AudioDevice(nullptr) {}

protected:
    void OnPlay(engine::AudioSourceId, const engine::AudioSourceState&) override {}
    void OnStop(engine::AudioSourceId) override {}
    bool OnIsPlaying(engine::AudioSourceId, const engine::AudioSourceState&) const override { return false; }
};
}  // namespace

TEST(SoundAssetsTest, TheTableHasEveryKindAndEveryClipIsMadeWithSoundInIt) {
    test::SettingsFixture f;
    std::vector<std::string> errors;
    std::string group;
    std::vector<game::Sound> table;
    ASSERT_TRUE(scenes::SoundAssets::ReadTable(f.assets, group, table, errors)) << errors.front();
    EXPECT_FALSE(group.empty());
    std::set<game::SoundType> kinds;
    for (auto& s : table) kinds.insert(s.soundType);
    EXPECT_EQ(kinds.size(), 12u) << "every kind of sound has an entry";
    for (auto& s : table) {
        bool song = s.soundType == game::SoundType::THEME_SONG || s.soundType == game::SoundType::BATTLE_THEME;
        EXPECT_EQ(s.loop, song) << engine::EnumName(s.soundType) << ": only the songs loop";
    }

    SampleKeeper device;
    ASSERT_TRUE(scenes::SoundAssets::MakeClips(f.assets, device, errors)) << errors.front();
    EXPECT_EQ(device.WaitingClips(), device.ClipNames().size()) << "synthesised when first needed, not at start-up";
    std::set<std::string> needed = {"UnitAttack", "UnitHit", "UnitStep", "UnitDeath", "Explosion"};
    for (auto& s : table) needed.insert(s.clip);
    for (const std::string& name : needed) {
        SCOPED_TRACE(name);
        const engine::AudioClip* clip = device.FindClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.05f);
        EXPECT_LT(clip->Length(), 30.0f);
        double energy = 0;
        int peak = 0;
        for (auto v : clip->samples) {
            energy += double(v) * v;
            peak = std::max(peak, std::abs(int(v)));
        }
        EXPECT_GT(std::sqrt(energy / clip->samples.size()), 200.0) << "audible";
        EXPECT_GT(peak, 3000);
    }
    // The songs loop on a whole number of beats: 32 beats at their tempo.
    EXPECT_NEAR(device.FindClip("ThemeSong")->Length(), 32 * 60.0f / 104, 1e-3);
    EXPECT_NEAR(device.FindClip("BattleTheme")->Length(), 32 * 60.0f / 132, 1e-3);

    // Headless the clips are their lengths alone, the same.
    ASSERT_TRUE(scenes::SoundAssets::MakeClips(f.assets, f.rt.audio(), errors));
    for (const std::string& name : device.ClipNames()) {
        EXPECT_EQ(f.rt.audio().FindClip(name)->FrameCount(), device.FindClip(name)->samples.size()) << name;
        EXPECT_TRUE(f.rt.audio().FindClip(name)->samples.empty()) << name;
    }
}

TEST(SoundAssetsTest, ABrokenTableEntryIsReportedWithTheFileAndThePlace) {
    namespace fs = std::filesystem;
    test::TempDataDir copy;
    fs::copy(test::AssetsDir(), copy.path() / "assets", fs::copy_options::recursive);
    std::string file = (copy.path() / "assets" / "audio" / "sounds.json").string();
    auto j = nlohmann::json::parse(std::ifstream(file));
    j["sounds"][2]["soundType"] = "FANFARE";
    j["sounds"][3]["clip"] = "Kazoo";
    j["sounds"][4]["volume"] = 3;
    j["sounds"][5]["pich"] = 1;
    std::ofstream(file) << j.dump(2);

    scenes::SceneAssets assets;
    std::vector<std::string> errors;
    ASSERT_TRUE(assets.Load((copy.path() / "assets").string(), errors));
    std::string group;
    std::vector<game::Sound> table;
    EXPECT_FALSE(scenes::SoundAssets::ReadTable(assets, group, table, errors));
    std::string all;
    for (auto& e : errors) all += e + "\n";
    for (const char* expected : {"sounds.json: sounds[2].soundType: \"FANFARE\" is not a kind of sound",
                                 "sounds.json: sounds[3].clip: \"Kazoo\" has no recipe",
                                 "sounds.json: sounds[4].volume: must be a number from 0 to 1",
                                 "sounds.json: sounds[5].pich: is not a known key"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n in:\n" << all;

    // The start-up check of the scenes finds it too (the loading scene holds the audio manager).
    errors.clear();
    EXPECT_FALSE(scenes::CheckScenes(assets, copy.str(), errors));
    EXPECT_FALSE(errors.empty());
}

TEST(SoundAssetsTest, TheMenuMusicStartsOnTheMenusFirstFrameMutedWhileThemeSongsAreOff) {
    for (bool themeSongsOn : {false, true}) {
        SCOPED_TRACE(themeSongsOn ? "theme songs on" : "fresh install");
        test::SettingsFixture f;
        if (themeSongsOn) f.rt.prefs().SetInt("ThemeSong", 0);
        std::vector<std::string> errors;
        ASSERT_TRUE(scenes::SoundAssets::MakeClips(f.assets, f.rt.audio(), errors));
        scenes::RegisterScenes(f.rt, f.assets);
        f.rt.LoadSceneNow("LoadingScene");
        f.Seconds(2.0);  // the loading screen, then the main menu
        ASSERT_EQ(f.rt.scenes().ActiveSceneName(), "MainMenu");
        auto plays = f.Events("sound");
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0]["sound"], "THEME_SONG");
        EXPECT_EQ(plays[0]["muted"], !themeSongsOn);
        double menuLoaded = f.Events("scene_loaded").back()["t"].get<double>();
        EXPECT_NEAR(plays[0]["t"].get<double>(), menuLoaded + 1 / 60.0, 1e-3) << "on the menu's first frame";

        // The panel in the menu flips the option, and the song playing is heard at once.
        engine::GameObject* toggle = f.rt.Find(themeSongsOn ? "Canvas/OptionsPanel/Window/ThemeSong/EnabledToggle"
                                                             : "Canvas/OptionsPanel/Window/ThemeSong/DisabledToggle");
        ASSERT_NE(toggle, nullptr);
        toggle->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(f.Src(game::SoundType::THEME_SONG).mute(), themeSongsOn);
        EXPECT_EQ(f.rt.prefs().GetInt("ThemeSong"), themeSongsOn ? -1 : 0);
        EXPECT_TRUE(f.Src(game::SoundType::THEME_SONG).IsPlaying());
    }
}
