// Reads clip recipes from a JSON document:
//   {"sampleRate": 22050,
//    "instruments": {"kick": {voice}, ...},            named voices that others start from
//    "clips": [{"name": "Chime", "gain": 0.8, "loop": false, "length": 0, "tempo": 120, "beats": 0,
//               "voices": [{voice}, ...],
//               "tracks": [{"instrument": "kick" or {voice}, "notes": "C4:1 R:1", "legato": 0.9,
//                           "startBeat": 0}, ...]}]}
// A voice: {"use": "kick", "wave": "sine|square|saw|triangle|noise", "duty": 0.5,
//           "freq": 440 or "note": "A4", "freqEnd": 220 or "noteEnd": "A3",
//           "vibrato": {"depth": 0.01, "rate": 5}, "start": 0, "length": 0.2, "gain": 1, "seed": 1,
//           "envelope": {"attack", "decay", "sustain", "release", "curve"},
//           "filter": {"type": "lowpass|highpass|bandpass", "cutoff", "cutoffEnd", "resonance"},
//           "repeat": {"count", "every", "jitter", "gainJitter", "pitchJitter"}}
// Every value is checked; a fault names the file, the place in it and what is wrong, and an unknown
// key is a fault (a misspelt key would otherwise be ignored without a word).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/synth/ClipRecipe.h"

namespace engine::synth {

class RecipeReader {
public:
    // The recipes of `doc`; faults are added to `errors` as "<where>: <path>: <what>".
    static std::vector<ClipRecipe> Read(const nlohmann::json& doc, const std::string& where,
                                        std::vector<std::string>& errors);
    // The same from a file; a file that is missing or not JSON is one fault.
    static std::vector<ClipRecipe> ReadFile(const std::string& path, std::vector<std::string>& errors);
};

}  // namespace engine::synth
