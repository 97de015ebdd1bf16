// Makes clips from their recipes: every voice (and every voice of every track's notes) is rendered
// and mixed into one buffer, scaled by the clip's gain and written as 16-bit samples.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/ClipRecipe.h"

namespace engine::synth {

class Synthesiser {
public:
    // The longest clip made, in seconds: a limit on what a recipe may ask for.
    static constexpr float kMaxLength = 120.0f;

    // False, with `error` set, when a track's notes cannot be read.
    static bool Render(const ClipRecipe& recipe, AudioClip& out, std::string& error);
    // The clip's length in seconds, without making it (the same as the rendered clip's).
    static bool Length(const ClipRecipe& recipe, float& seconds, std::string& error);

private:
    // Every voice the clip sounds (repeats and notes unfolded) and its length.
    static bool Plan(const ClipRecipe& recipe, std::vector<VoiceRecipe>& voices, float& length, std::string& error);
    static void RenderVoice(const VoiceRecipe& voice, int sampleRate, bool loop, std::vector<float>& mix);
};

}  // namespace engine::synth
