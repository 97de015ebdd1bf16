// A melody written as text, parsed into timed notes. Notes are separated by spaces and each is
// PITCH:BEATS (BEATS 1 when left out). PITCH is a note name ("C4", "F#5", "Bb3"), several joined
// by "+" for a chord ("C4+E4+G4"), "X" for the instrument's own pitch (drums), or "R" for a rest.
// "[ ... ]x4" plays what the brackets hold four times; "|" may mark the bars. Example: "E5:1 G5:0.5 R:0.5 [C4+E4:1]x2".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

class Melody {
public:
    struct Note {
        float beat = 0;              // when it starts
        float beats = 1;             // how long it lasts
        std::vector<float> freqs;    // Hz; a 0 stands for the instrument's own pitch
    };

    // False, with `error` naming the token, when the text is not a melody.
    bool Parse(std::string_view text, std::string& error);
    const std::vector<Note>& Notes() const { return notes_; }
    // The length of the whole melody, rests included.
    float Beats() const { return beats_; }

private:
    std::vector<Note> notes_;
    float beats_ = 0;
};

}  // namespace engine::synth
