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

private:
    static void RenderVoice(const VoiceRecipe& voice, int sampleRate, bool loop, std::vector<float>& mix);
};

}  // namespace engine::synth
