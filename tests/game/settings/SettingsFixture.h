// A headless engine with the settings' pieces built as the game builds them: an audio manager with
// a small table of sounds (over clips of silence), a haptic manager, and the real options panel
// from the shipped layout, in a scene named as the test asks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/settings/OptionsManager.h"
#include "scenes/OptionsPanelBuilder.h"
#include "scenes/SceneAssets.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace test {

inline game::Sound MakeSound(game::SoundType type, std::string clip, float volume = 0.75f, float volumeVariance = 0.1f,
                             float pitch = 1.0f, float pitchVariance = 0.1f, bool loop = false) {
    game::Sound s;
    s.soundType = type;
    s.clip = std::move(clip);
    s.volume = volume;
    s.volumeVariance = volumeVariance;
    s.pitch = pitch;
    s.pitchVariance = pitchVariance;
    s.loop = loop;
    return s;
}

class SettingsFixture : public EngineFixture {
public:
    explicit SettingsFixture(std::uint64_t seed = 1) : EngineFixture(seed) {
        for (const char* clip : {"Menu", "Battle", "Dice", "Chime"}) rt.audio().AddClip(engine::AudioClip::Silence(clip, 5));
        std::vector<std::string> errors;
        assets.Load(AssetsDir(), errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // The default table: both songs (looping, no spread) and two effects.
    static std::vector<game::Sound> Table() {
        using T = game::SoundType;
        return {MakeSound(T::THEME_SONG, "Menu", 0.5f, 0, 1, 0, true), MakeSound(T::BATTLE_THEME, "Battle", 0.5f, 0, 1, 0, true),
                MakeSound(T::DICE, "Dice"), MakeSound(T::SPAWN, "Chime")};
    }

    // A scene with the two managers and, when `withOptions`, the options panel (Init called as the
    // scene's main component would).
    void Build(const std::string& sceneName, bool withOptions, std::vector<game::Sound> table = Table()) {
        options = nullptr;
        Load(
            [&, table](engine::Scene& scene) {
                auto& audio = scene.CreateObject("AudioManager").AddComponent<game::AudioManager>();
                audio.mixerGroup = "Master";
                audio.sounds = table;
                scene.CreateObject("HapticManager").AddComponent<game::HapticManager>();
                if (!withOptions) return;
                auto& canvas = scene.CreateObject("Canvas");
                canvas.transform().EnsureRect().sizeDelta = {1080, 1920};
                std::vector<std::string> errors;
                options = scenes::BuildOptionsPanel(scene, assets, errors);
                EXPECT_TRUE(errors.empty()) << errors.front();
            },
            sceneName);
        if (options) options->Init();
        Frames(1);  // first frames
    }

    game::AudioManager& Audio() { return *game::AudioManager::Instance; }
    // The source of the first entry of a kind.
    engine::AudioSource& Src(game::SoundType type) {
        game::Sound* s = Audio().Find(type);
        EXPECT_NE(s, nullptr);
        return *s->source;
    }
    std::vector<nlohmann::ordered_json> Events(const char* ev) { return rt.trace().Events(ev); }

    scenes::SceneAssets assets;
    game::OptionsManager* options = nullptr;
};

}  // namespace test
