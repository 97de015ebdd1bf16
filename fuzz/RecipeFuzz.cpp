// Fuzzes the sound recipes (audio/clips.json): the input is the file, read as the game reads it;
// every clip of recipes read without a fault is measured, and a short one made, as at start-up.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/audio/synth/RecipeReader.h"
#include "engine/audio/synth/Synthesiser.h"

namespace {
// Clips up to this many samples are made as well as measured (longer ones only slow the run).
constexpr double kMadeSamples = 400000;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked([](const std::string& folder) {
        fuzz::WriteSeed(folder, "clips.json", fuzz::ReadFile(fuzz::ShippedAssets() + "/audio/clips.json"));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "/clips.json";
    fuzz::WriteFile(path, fuzz::Bytes(data, size));
    std::vector<std::string> errors;
    const auto recipes = engine::synth::RecipeReader::ReadFile(path, errors);
    if (!errors.empty()) return 0;
    for (const auto& recipe : recipes) {
        float seconds = 0;
        std::string error;
        if (!engine::synth::Synthesiser::Length(recipe, seconds, error)) continue;
        fuzz::Expect(std::isfinite(seconds) && seconds >= 0 && seconds <= engine::synth::Synthesiser::kMaxLength,
                     "clip " + recipe.name + " measures " + std::to_string(seconds) + " s");
        if (static_cast<double>(seconds) * recipe.sampleRate > kMadeSamples) continue;
        engine::AudioClip clip;
        fuzz::Expect(engine::synth::Synthesiser::Render(recipe, clip, error), "clip " + recipe.name +
                                                                                  " measured but not made: " + error);
        fuzz::Expect(std::fabs(clip.Length() - seconds) <= 2.0f / recipe.sampleRate,
                     "clip " + recipe.name + " made " + std::to_string(clip.Length()) + " s, measured " +
                         std::to_string(seconds) + " s");
    }
    return 0;
}
