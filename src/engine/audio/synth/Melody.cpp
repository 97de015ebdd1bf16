/*
 * Turns melody text into timed notes in two steps: Tokens splits the text, then a Parser walks the
 * tokens with one shared position. Sequence calls itself for each bracket and passes the running
 * beat by reference, so an inner group moves the outer time on. Failures set the error through
 * Fail and unwind to Parse, which drops the notes gathered so far.
 */
#include "engine/audio/synth/Melody.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/audio/synth/NoteName.h"
#include "engine/data/FloatText.h"

namespace engine::synth {
namespace {
constexpr int kMaxRepeat = 256;
// Limits the result as a whole, since nested repeats multiply: three levels of 256 would ask for
// over 16 million copies of one note.
constexpr size_t kMaxNotes = 20000;

std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) out.push_back(std::move(word));
        word.clear();
    };
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            flush();
        } else if (c == '[') {
            flush();
            out.emplace_back("[");
        } else if (c == ']') {
            flush();
            // The bracket starts a word instead of standing alone, so the count that follows joins
            // it: "[C4 D4]x2" gives "[", "C4", "D4", "]x2".
            word = "]";
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

struct Parser {
    const std::vector<std::string>& tokens;
    size_t at = 0;
    std::vector<Melody::Note>& notes;
    std::string& error;
    int depth = 0;

    // Parses up to the matching "]xN" (or the end at depth 0); appends notes from `beat`.
    bool Sequence(float& beat) {
        while (at < tokens.size()) {
            const std::string& t = tokens[at];
            if (t == "[") {
                ++at;
                // Remembers where the group's notes and time begin, so the repeats can copy that
                // range.
                size_t first = notes.size();
                float from = beat;
                ++depth;
                if (!Sequence(beat)) return false;
                --depth;
                // tokens[at - 1] was "]xN"
                int count = RepeatCount(tokens[at - 1]);
                if (count < 1) return false;
                size_t last = notes.size();
                // The span comes from the beat and not from the last note, so rests at the end
                // count. "[C4:1 R:1]x3" from beat 0 has span 2: copies start at 2 and 4, and the
                // beat ends at 6.
                float span = beat - from;
                for (int r = 1; r < count; ++r) {
                    if (notes.size() + (last - first) > kMaxNotes) return Fail("the melody is too long");
                    for (size_t i = first; i < last; ++i) {
                        // Copied out first, because push_back may move the vector's storage while
                        // the element is being read.
                        Melody::Note n = notes[i];
                        n.beat += span * r;
                        notes.push_back(n);
                    }
                }
                beat = from + span * count;
                continue;
            }
            if (t[0] == ']') {
                if (depth == 0) return Fail("\"" + t + "\" closes no \"[\"");
                // Steps past the closing token before returning; the caller relies on this to find
                // the count just behind the position.
                ++at;
                return true;
            }
            if (t != "|" && !Note(t, beat)) return false;  // "|" only marks a bar for the reader
            ++at;
        }
        if (depth > 0) return Fail("a \"[\" is not closed");
        return true;
    }

    int RepeatCount(const std::string& t) {
        int n = 0;
        if (t.size() < 3 || t[1] != 'x') {
            Fail("\"" + t + "\" should be \"]x\" and a count");
            return 0;
        }
        auto r = std::from_chars(t.data() + 2, t.data() + t.size(), n);
        // The whole rest of the token must be digits of the number, so "]x3a" fails as well as
        // "]x0".
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || n < 1 || n > kMaxRepeat) {
            Fail("\"" + t + "\": the count must be a whole number from 1 to " + std::to_string(kMaxRepeat));
            return 0;
        }
        return n;
    }

    bool Note(const std::string& t, float& beat) {
        std::string pitch = t, length = "1";
        if (size_t colon = t.find(':'); colon != std::string::npos) {
            pitch = t.substr(0, colon);
            length = t.substr(colon + 1);
        }
        float beats = 0;
        if (!ParseFloat(length, beats) || !std::isfinite(beats) || beats <= 0 || beats > 64)
            return Fail("\"" + t + "\": the beats must be a number above 0 and at most 64");
        // A rest adds no note and only moves the beat on. It cannot be part of a chord: "R+C4"
        // fails as a note name.
        if (pitch != "R") {
            Melody::Note n;
            n.beat = beat;
            n.beats = beats;
            size_t from = 0;
            // The bound includes the size itself, so an empty pitch or a trailing "+" yields an
            // empty name, which is then refused.
            while (from <= pitch.size()) {
                size_t plus = pitch.find('+', from);
                std::string one = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                if (one == "X") {
                    n.freqs.push_back(0);
                } else if (auto f = NoteName::Frequency(one)) {
                    n.freqs.push_back(*f);
                } else {
                    return Fail("\"" + t + "\": \"" + one + "\" is not a note (like C4, F#5, Bb3), X or R");
                }
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
            if (notes.size() >= kMaxNotes) return Fail("the melody is too long");
            notes.push_back(std::move(n));
        }
        beat += beats;
        return true;
    }

    bool Fail(const std::string& what) {
        error = what;
        return false;
    }
};
}  // namespace

bool Melody::Parse(std::string_view text, std::string& error) {
    notes_.clear();
    beats_ = 0;
    auto tokens = Tokens(text);
    Parser p{tokens, 0, notes_, error};
    float beat = 0;
    if (!p.Sequence(beat)) {
        notes_.clear();
        return false;
    }
    beats_ = beat;
    return true;
}

}  // namespace engine::synth
