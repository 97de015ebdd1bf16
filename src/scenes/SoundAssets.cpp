#include "scenes/SoundAssets.h"

#include <iostream>
#include <set>
#include <sstream>

#include "engine/audio/synth/RecipeReader.h"
#include "engine/audio/synth/Synthesiser.h"
#include "engine/data/EnumNames.h"
#include "scenes/SceneAssets.h"

namespace scenes {
namespace {
using json = nlohmann::json;

std::vector<engine::synth::ClipRecipe> Recipes(const SceneAssets& assets, std::vector<std::string>& errors) {
    std::string error;
    const json* doc = assets.Document(SoundAssets::kClipsFile, error);
    if (!doc) {
        errors.push_back(error);
        return {};
    }
    return engine::synth::RecipeReader::Read(*doc, assets.DocumentPath(SoundAssets::kClipsFile), errors);
}

// One entry of the table; the defaults of a new entry for what it leaves out. Its clip is checked
// against `clips` unless that is null.
game::Sound ReadSound(const json& j, const std::string& where, const std::string& path,
                      const std::set<std::string>* clips, std::vector<std::string>& errors) {
    game::Sound s;
    auto fault = [&](const std::string& key, const std::string& what) {
        errors.push_back(where + ": " + path + (key.empty() ? "" : "." + key) + ": " + what);
    };
    if (!j.is_object()) {
        fault("", "must be an object");
        return s;
    }
    static const std::set<std::string> known = {"soundType", "clip", "volume", "volumeVariance", "pitch",
                                                "pitchVariance", "loop"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) fault(it.key(), "is not a known key");
    auto number = [&](const char* key, float& into, double min, double max) {
        if (!j.contains(key)) return;
        if (!j[key].is_number() || j[key].get<double>() < min || j[key].get<double>() > max) {
            std::ostringstream range;
            range << "must be a number from " << min << " to " << max;
            fault(key, range.str());
            return;
        }
        into = j[key].get<float>();
    };
    if (!j.contains("soundType") || !j["soundType"].is_string()) {
        fault("soundType", "must be the name of a kind of sound");
    } else if (auto type = engine::EnumFromName<game::SoundType>(j["soundType"].get<std::string>())) {
        s.soundType = *type;
    } else {
        fault("soundType", "\"" + j["soundType"].get<std::string>() + "\" is not a kind of sound");
    }
    if (!j.contains("clip") || !j["clip"].is_string()) {
        fault("clip", "must be the name of a clip of " + std::string(SoundAssets::kClipsFile));
    } else {
        s.clip = j["clip"].get<std::string>();
        if (clips && !clips->count(s.clip)) fault("clip", "\"" + s.clip + "\" has no recipe in " + SoundAssets::kClipsFile);
    }
    number("volume", s.volume, 0, 1);
    number("volumeVariance", s.volumeVariance, 0, 1);
    number("pitch", s.pitch, 0.1, 4);
    number("pitchVariance", s.pitchVariance, 0, 1);
    if (j.contains("loop")) {
        if (j["loop"].is_boolean()) s.loop = j["loop"].get<bool>();
        else fault("loop", "must be true or false");
    }
    return s;
}
}  // namespace

bool SoundAssets::ReadTable(const SceneAssets& assets, std::string& mixerGroup, std::vector<game::Sound>& sounds,
                            std::vector<std::string>& errors) {
    size_t before = errors.size();
    std::set<std::string> clips;
    for (const auto& r : Recipes(assets, errors)) clips.insert(r.name);
    // Clips whose recipes could not be read are not named again for every sound that uses them.
    const bool recipesRead = errors.size() == before;
    std::string error;
    const json* doc = assets.Document(kSoundsFile, error);
    if (!doc) {
        errors.push_back(error);
        return false;
    }
    std::string where = assets.DocumentPath(kSoundsFile);
    if (!doc->is_object() || !doc->contains("sounds") || !(*doc)["sounds"].is_array()) {
        errors.push_back(where + ": sounds: must be a list of sounds");
        return false;
    }
    if (doc->contains("mixerGroup") && !(*doc)["mixerGroup"].is_string())
        errors.push_back(where + ": mixerGroup: must be a text");
    else
        mixerGroup = doc->value("mixerGroup", std::string());
    const json& list = (*doc)["sounds"];
    for (size_t i = 0; i < list.size(); ++i)
        sounds.push_back(ReadSound(list[i], where, "sounds[" + std::to_string(i) + "]", recipesRead ? &clips : nullptr,
                                   errors));
    return errors.size() == before;
}

bool SoundAssets::MakeClips(const SceneAssets& assets, engine::AudioDevice& device, std::vector<std::string>& errors) {
    size_t before = errors.size();
    auto recipes = Recipes(assets, errors);
    if (errors.size() != before) return false;
    for (const auto& recipe : recipes) {
        std::string error;
        float seconds = 0;
        // Working the length out reads the whole recipe (its notes too): a recipe that cannot be
        // made is named now, not when its sound is first played.
        if (!engine::synth::Synthesiser::Length(recipe, seconds, error)) {
            errors.push_back(assets.DocumentPath(kClipsFile) + ": " + recipe.name + ": " + error);
            continue;
        }
        // A device that plays nothing (headless) gets each clip's length alone: quicker. One
        // that plays is given the recipe, synthesised when the clip is first needed or its turn
        // comes (one clip a frame).
        if (!device.PlaysSamples()) {
            device.AddClip(engine::AudioClip::OfLength(recipe.name, seconds, recipe.sampleRate));
            continue;
        }
        device.AddClipMaker(recipe.name, [recipe, where = assets.DocumentPath(kClipsFile)] {
            engine::AudioClip clip;
            std::string fault;
            if (!engine::synth::Synthesiser::Render(recipe, clip, fault))
                std::cerr << "kingsroll: " << where << ": " << recipe.name << ": " << fault << "; it plays as silence\n";
            return clip;
        });
    }
    return errors.size() == before;
}

}  // namespace scenes
