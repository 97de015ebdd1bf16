/*
 * Checks a two or three character note name and turns it into a frequency by counting semitones
 * from A4.
 */
#include "engine/audio/synth/NoteName.h"

#include <cmath>

namespace engine::synth {

std::optional<float> NoteName::Frequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain; the length test comes first, so "A#" never reads past its
    // end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = name[i] - '0';
    // C4 gives 0 + 0 - 9 = -9, about 261.6 Hz; Cb4 gives -10, the same as B3.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, fromA4 / 12.0f);
}

}  // namespace engine::synth
