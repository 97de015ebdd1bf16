// The synthesiser: clips of the length their recipe gives, with sound in them; melodies, note
// names and the faults of a recipe file.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/synth/Melody.h"
#include "engine/audio/synth/NoteName.h"
#include "engine/audio/synth/RecipeReader.h"
#include "engine/audio/synth/Synthesiser.h"

using namespace engine;
using namespace engine::synth;
using nlohmann::json;

namespace {
// Each test builds a recipe as JSON, renders it into an AudioClip and measures the result by its
// sample count and by its loudest sample in chosen stretches. Clips made here run at 8000 samples
// a second, so a time in seconds times 8000 gives the index to look at. The melody and note name
// checks call their parsers directly. The recipe reader tests feed it faulty documents and search
// the collected messages, since it gathers faults in a list and still returns recipes.
float Peak(const AudioClip& c, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, c.samples.size()); ++i)
        peak = std::max(peak, std::fabs(c.samples[i] / 32767.0f));
    return peak;
}

// Wraps one clip in a whole document at 8000 samples a second, then reads and renders it. Unless
// the caller passes a list to receive the faults, any fault fails the test. The reader must still
// yield a recipe, because at(0) throws on an empty list.
AudioClip Make(const json& clip, std::vector<std::string>* faults = nullptr) {
    std::vector<std::string> errors;
    auto recipes = RecipeReader::Read(json{{"sampleRate", 8000}, {"clips", json::array({clip})}}, "test.json", errors);
    if (faults) *faults = errors;
    else EXPECT_TRUE(errors.empty()) << errors.front();
    AudioClip out;
    std::string error;
    EXPECT_TRUE(Synthesiser::Render(recipes.at(0), out, error)) << error;
    return out;
}
}  // namespace

TEST(SynthesiserTest, EveryWaveSoundsForItsHeldTimePlusItsRelease) {
    for (const char* wave : {"sine", "square", "saw", "triangle", "noise"}) {
        SCOPED_TRACE(wave);
        AudioClip c = Make({{"name", "W"},
                            {"voices", {{{"wave", wave}, {"note", "A4"}, {"start", 0.1}, {"length", 0.3},
                                         {"envelope", {{"attack", 0.01}, {"decay", 0}, {"sustain", 1}, {"release", 0.1}}}}}}});
        EXPECT_EQ(c.name, "W");
        EXPECT_EQ(c.sampleRate, 8000);
        EXPECT_EQ(c.samples.size(), 4000u) << "start 0.1 + held 0.3 + release 0.1 = 0.5 s";
        // Sample 800 is 0.1 s, the voice's start, so everything before it must be exactly zero.
        EXPECT_EQ(Peak(c, 0, 800), 0.0f) << "silent before the voice starts";
        // Samples 1000 to 3000 are 0.125 to 0.375 s. That lies past the 0.01 s attack and before
        // the release begins at 0.4 s, so the envelope is at its full sustain.
        EXPECT_GT(Peak(c, 1000, 3000), 0.5f);
    }
}

TEST(SynthesiserTest, MusicLastsItsBeatsAndALoopCarriesItsTailsRoundToTheStart) {
    // The rest fills three beats, 1.5 s, so C5 starts at sample 12000 and is held to the clip's
    // end at 16000. Its 0.4 s release, 3200 samples, has nowhere to go but past the end.
    json song = {{"name", "Song"}, {"tempo", 120}, {"beats", 4}, {"loop", true},
                 {"tracks", {{{"instrument", {{"wave", "triangle"}, {"envelope", {{"release", 0.4}}}}},
                              {"notes", "R:3 C5:1"}}}}};
    AudioClip looped = Make(song);
    EXPECT_EQ(looped.samples.size(), 16000u) << "4 beats at 120 a minute: 2 s";
    EXPECT_GT(Peak(looped, 0, 400), 0.05f) << "the last note rings on at the start";
    song["loop"] = false;
    AudioClip once = Make(song);
    // Without the loop the length stays the same: the release is cut at the last beat and does not
    // lengthen the clip.
    EXPECT_EQ(once.samples.size(), 16000u);
    EXPECT_EQ(Peak(once, 0, 400), 0.0f);

    song.erase("beats");
    // One beat, one beat and four halves make 4 beats again, so the expected size does not change.
    song["tracks"][0]["notes"] = "C5:1 E5:1 [G5:0.5]x4";
    EXPECT_EQ(Make(song).samples.size(), 16000u) << "without beats, the melody's own length";
}

TEST(SynthesiserTest, ARepeatedVoiceSoundsEachTimeAndAGainAboveOneIsClipped) {
    // The clicks start at 0, 0.1 and 0.2 s, and the last ends at 0.22 s: 0.22 * 8000 = 1760
    // samples. The decay takes the whole 0.02 s down to a sustain of 0, so nothing is held or
    // released afterwards.
    AudioClip c = Make({{"name", "Rattle"}, {"gain", 4},
                        {"voices", {{{"wave", "noise"}, {"length", 0.02},
                                     {"envelope", {{"attack", 0}, {"decay", 0.02}, {"sustain", 0}, {"release", 0}}},
                                     {"repeat", {{"count", 3}, {"every", 0.1}}}}}}});
    EXPECT_EQ(c.samples.size(), 1760u) << "the third click starts at 0.2 s and lasts 0.02 s";
    for (int k = 0; k < 3; ++k) EXPECT_GT(Peak(c, k * 800, k * 800 + 100), 0.5f) << "click " << k;
    // A click fills 160 samples and the next begins at 800, so 300 to 700 lies wholly in the gap.
    EXPECT_EQ(Peak(c, 300, 700), 0.0f);
    // Peak divides by 32767, so a sample of -32768 would come out just above 1. Clipping has to be
    // symmetric for this to hold.
    EXPECT_LE(Peak(c), 1.0f);
}

TEST(SynthesiserTest, NoteNamesAndMelodies) {
    EXPECT_FLOAT_EQ(*NoteName::Frequency("A4"), 440.0f);
    EXPECT_NEAR(*NoteName::Frequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(*NoteName::Frequency("C#5"), *NoteName::Frequency("Db5"), 1e-3f);
    EXPECT_FLOAT_EQ(*NoteName::Frequency("A5"), 880.0f);
    // An unknown letter, a missing octave, an octave of two digits, a small letter, a sharp
    // without an octave and a wrong accidental are all refused.
    for (const char* bad : {"H4", "A", "A10", "a4", "A#", "Ax4"}) EXPECT_FALSE(NoteName::Frequency(bad)) << bad;

    Melody m;
    std::string error;
    // A note without a length lasts one beat. The first three entries take 1 + 0.5 + 0.5 = 2 beats
    // and the bracket 2 beats twice, 6 in all. The rest moves time on but adds no note, which
    // leaves C4, E4 and two rounds of chord and X: six notes.
    ASSERT_TRUE(m.Parse("C4 E4:0.5 R:0.5 [C4+E4+G4:1 X:1]x2", error)) << error;
    EXPECT_FLOAT_EQ(m.Beats(), 6.0f);
    ASSERT_EQ(m.Notes().size(), 6u);
    EXPECT_EQ(m.Notes()[3].freqs.size(), 1u);
    EXPECT_EQ(m.Notes()[3].freqs[0], 0.0f) << "X: the instrument's own pitch";
    // Index 4 is the chord of the second round: 2 beats before the bracket plus 2 for the first
    // round.
    EXPECT_FLOAT_EQ(m.Notes()[4].beat, 4.0f);
    EXPECT_EQ(m.Notes()[4].freqs.size(), 3u);

    // In turn: a zero length, an unreadable length, an unknown note, a bracket left open, one
    // never opened, a repeat of zero, a wrong repeat letter and a chord lacking its last note.
    for (const char* bad : {"C4:0", "C4:x", "Q4", "[C4", "C4]x2", "[C4]x0", "[C4]y2", "C4+:1"}) {
        EXPECT_FALSE(m.Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(RecipeReaderTest, FaultsNameTheFileThePlaceAndWhatIsWrong) {
    // One document holds many separate faults, so a single read must report them all and not stop
    // at the first.
    json doc = {{"sampleRate", 22050},
                {"instruments", {{"bell", {{"wave", "sine"}, {"gain", 0.5}}},
                                 {"loopA", {{"use", "loopB"}}}, {"loopB", {{"use", "loopA"}}}}},
                {"clips", {{{"name", "A"}, {"voices", {{{"wave", "sinus"}}, {{"freqend", 3}}, {{"gain", -1}},
                                                      {{"note", "H2"}}, {{"use", "gong"}}}}},
                           {{"name", "A"}, {"voices", {{{"use", "bell"}, {"gain", 0.25}}}}},
                           {{"name", "Quiet"}},
                           {{"name", "Long"}, {"tempo", 60}, {"beats", 600},
                            {"tracks", {{{"instrument", "bell"}, {"notes", "C4:1 Z9"}}}}}}}};
    std::vector<std::string> errors;
    auto recipes = RecipeReader::Read(doc, "sounds.json", errors);
    // True when one and the same message starts with the file name and contains both the place and
    // the reason.
    auto has = [&](const std::string& a, const std::string& b) {
        for (auto& e : errors)
            if (e.rfind("sounds.json: ", 0) == 0 && e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("clips[0] (A).voices[0].wave", "\"sinus\" is not one of"));
    EXPECT_TRUE(has("clips[0] (A).voices[1].freqend", "unknown field"));
    EXPECT_TRUE(has("clips[0] (A).voices[2].gain", "is -1, must be from 0 to 8"));
    EXPECT_TRUE(has("clips[0] (A).voices[3].note", "\"H2\" is not a note"));
    EXPECT_TRUE(has("clips[0] (A).voices[4].use", "\"gong\" is not one of the instruments"));
    EXPECT_TRUE(has("clips[1] (A).name", "used twice"));
    EXPECT_TRUE(has("clips[2] (Quiet)", "neither voices nor tracks"));
    // 600 beats at 60 a minute come to 600 s.
    EXPECT_TRUE(has("clips[3] (Long).beats", "longer than 120 seconds"));
    EXPECT_TRUE(has("clips[3] (Long).tracks[0].notes", "Z9"));
    // The shortened place matches loopA and loopB alike, so the test does not depend on which of
    // the two the circle is reported at.
    EXPECT_TRUE(has("instruments.loop", "in a circle"));
    // Faulty clips still yield a recipe each, so recipes[1] lines up with clips[1] in the
    // document.
    ASSERT_EQ(recipes.size(), 4u);
    ASSERT_EQ(recipes[1].voices.size(), 1u);
    EXPECT_FLOAT_EQ(recipes[1].voices[0].gain, 0.25f) << "a voice's own key over its instrument's";
    EXPECT_EQ(recipes[1].voices[0].wave, Oscillator::Wave::Sine);

    errors.clear();
    RecipeReader::ReadFile("/nonexistent/clips.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/clips.json"), std::string::npos);
}

TEST(RecipeReaderTest, AChainOfInstrumentsUsingOneAnotherHasALimit) {
    struct Case {
        int chain;  // i0 uses i1, which uses i2, ...
        bool read;
    };
    // 16 instruments are the longest chain taken and 17 the shortest refused. The chain of 50000
    // must end in the same message, however deep it goes.
    for (const Case& c : {Case{16, true}, Case{17, false}, Case{50000, false}}) {
        json instruments = json::object();
        // Every instrument but the last holds only a "use" of the next one; the last gives the
        // wave and length that the whole chain resolves to. With 16, i0 leads to i15.
        for (int i = 0; i < c.chain; ++i)
            instruments["i" + std::to_string(i)] =
                i + 1 < c.chain ? json{{"use", "i" + std::to_string(i + 1)}} : json{{"wave", "sine"}, {"length", 0.1}};
        const json doc = {{"instruments", instruments}, {"clips", {{{"name", "A"}, {"voices", {"i0"}}}}}};
        std::vector<std::string> errors;
        RecipeReader::Read(doc, "clips.json", errors);
        EXPECT_EQ(errors.empty(), c.read) << c.chain;
        // Each chain that reaches the limit says so, and nothing else is wrong.
        for (const std::string& e : errors)
            EXPECT_NE(e.find("instruments use each other more than 16 deep"), std::string::npos) << e;
    }
}
