// Reading clip recipes (see RecipeReader.h) through the engine's JSON node.
#include "engine/audio/synth/RecipeReader.h"

#include <map>
#include <set>

#include "engine/audio/synth/Melody.h"
#include "engine/audio/synth/NoteName.h"
#include "engine/audio/synth/Synthesiser.h"
#include "engine/data/FloatText.h"
#include "engine/data/JsonNode.h"
#include "engine/data/JsonText.h"

namespace engine::synth {
namespace {
using Fields = JsonNode::Fields;

// Taken from the synthesiser, so the limits on lengths, starts, envelope stages and repeat spacing
// follow its own.
constexpr float kMaxSeconds = Synthesiser::kMaxLength;
// How long a chain of instruments using one another may be.
constexpr std::size_t kMaxUses = 16;

NumberLimits Between(double min, double max) { return NumberLimits::Between(min, max); }

std::string Text(double d) { return FloatText(d); }

// A name of a table, or a fault listing the names.
template <class T>
void NameOf(const JsonNode& n, const std::map<std::string, T>& table, const std::string& names, T& out) {
    std::string name;
    if (!n.Text(name)) return;
    auto it = table.find(name);
    // An unknown name leaves the target as it was, so reading goes on with the earlier value and
    // can find further faults.
    if (it != table.end()) out = it->second;
    else n.Fault("\"" + name + "\" is not one of " + names);
}

// "freq": Hz, or "note": a note name.
void Pitch(Fields& f, const char* freqKey, const char* noteKey, float& out) {
    const JsonNode note = f.Optional(noteKey), freq = f.Optional(freqKey);
    // A note takes precedence: when both keys are given, the frequency is not used or checked
    // against its range. A bad note name leaves the pitch unchanged.
    if (!note.IsPresent()) {
        freq.Float(out, Between(0, 20000));
        return;
    }
    std::string n;
    if (!note.Text(n)) return;
    if (auto hz = NoteName::Frequency(n)) out = *hz;
    else note.Fault("\"" + n + "\" is not a note (like A4, C#5, Bb3)");
}

class RecipeParser {
public:
    explicit RecipeParser(const JsonNode& instruments) : instruments_(instruments) {}

    // A voice object, or the name of an instrument. With "use" it starts from that instrument and
    // its own keys change what they name.
    VoiceRecipe Voice(const JsonNode& given) {
        if (given.Value() && given.Value()->is_string()) {
            // The short form is rewritten as an object with "use", so both forms share one path
            // and the call below recurses just once more. The local object must outlive that call,
            // since the new node points at it.
            const nlohmann::json named = {{"use", *given.Value()}};
            return Voice(JsonNode(&named, given.Path(), given.File(), given.Faults()));
        }
        VoiceRecipe voice;
        given.Object(voice, [&](Fields& f, VoiceRecipe& v) {
            // This has to come before the other keys, because copying the base replaces the whole
            // voice and would wipe out anything already read. When the instrument cannot be had,
            // the voice goes on from its defaults.
            if (const JsonNode use = f.Optional("use"); use.IsPresent()) {
                std::string name;
                if (use.Text(name))
                    if (const VoiceRecipe* base = Instrument(name, use)) v = *base;
            }
            static const std::map<std::string, Oscillator::Wave> waves = {
                {"sine", Oscillator::Wave::Sine}, {"square", Oscillator::Wave::Square}, {"saw", Oscillator::Wave::Saw},
                {"triangle", Oscillator::Wave::Triangle}, {"noise", Oscillator::Wave::Noise}};
            if (const JsonNode wave = f.Optional("wave"); wave.IsPresent())
                NameOf(wave, waves, "sine, square, saw, triangle, noise", v.wave);
            f.Optional("duty").Float(v.duty, Between(0.05f, 0.95f));
            Pitch(f, "freq", "note", v.freq);
            Pitch(f, "freqEnd", "noteEnd", v.freqEnd);
            f.Optional("start").Float(v.start, Between(0, kMaxSeconds));
            f.Optional("length").Float(v.length, Between(0, kMaxSeconds));
            f.Optional("gain").Float(v.gain, Between(0, 8));
            float seed = static_cast<float>(v.seed);
            // The limit of 1e9 fits in 32 unsigned bits, so the cast cannot overflow; a fraction
            // is dropped. Without a successful read the seed stays as it was, including one taken
            // from the base instrument.
            if (f.Optional("seed").Float(seed, Between(0, 1e9f))) v.seed = static_cast<std::uint32_t>(seed);
            f.Optional("vibrato").Object(v, [](Fields& k, VoiceRecipe& v) {
                k.Optional("depth").Float(v.vibratoDepth, Between(0, 0.5f));
                k.Optional("rate").Float(v.vibratoRate, Between(0, 50));
            });
            // The target is the voice's own envelope, so a voice that uses an instrument can
            // change the attack alone and keep the other stages. The vibrato, filter and repeat
            // objects work alike.
            f.Optional("envelope").Object(v.envelope, [](Fields& k, Envelope& e) {
                k.Optional("attack").Float(e.attack, Between(0, kMaxSeconds));
                k.Optional("decay").Float(e.decay, Between(0, kMaxSeconds));
                k.Optional("sustain").Float(e.sustain, Between(0, 1));
                k.Optional("release").Float(e.release, Between(0, kMaxSeconds));
                k.Optional("curve").Float(e.curve, Between(0.1f, 8));
            });
            f.Optional("filter").Object(v.filter, [](Fields& k, Filter& flt) {
                static const std::map<std::string, Filter::Type> types = {{"none", Filter::Type::None},
                                                                          {"lowpass", Filter::Type::LowPass},
                                                                          {"highpass", Filter::Type::HighPass},
                                                                          {"bandpass", Filter::Type::BandPass}};
                if (const JsonNode type = k.Optional("type"); type.IsPresent())
                    NameOf(type, types, "none, lowpass, highpass, bandpass", flt.type);
                k.Optional("cutoff").Float(flt.cutoff, Between(10, 20000));
                k.Optional("cutoffEnd").Float(flt.cutoffEnd, Between(0, 20000));
                k.Optional("resonance").Float(flt.resonance, Between(0, 0.95f));
            });
            f.Optional("repeat").Object(v.repeat, [](Fields& k, VoiceRecipe::Repeat& rp) {
                float count = static_cast<float>(rp.count);
                // The count is read as a float and cut to a whole number, so 2.9 gives 2; the
                // lower limit of 1 keeps it from becoming 0.
                if (k.Optional("count").Float(count, Between(1, 64))) rp.count = static_cast<int>(count);
                k.Optional("every").Float(rp.every, Between(0, kMaxSeconds));
                k.Optional("jitter").Float(rp.jitter, Between(0, 1));
                k.Optional("gainJitter").Float(rp.gainJitter, Between(0, 1));
                k.Optional("pitchJitter").Float(rp.pitchJitter, Between(0, 0.9f));
            });
        });
        return voice;
    }

    // Reads every instrument once, so that its faults are reported once, under its own name.
    void ReadInstruments() {
        // The returned pointers are dropped: the calls fill read_ and report faults, also for
        // instruments that no clip uses. Later uses in clips are then plain lookups.
        instruments_.Members([&](const std::string& name, const JsonNode& n) { Instrument(name, n); },
                             "an object of named voices");
    }

    ClipRecipe Clip(const JsonNode& n, int sampleRate) {
        ClipRecipe clip;
        clip.sampleRate = sampleRate;
        n.Object(clip, [&](Fields& f, ClipRecipe& c) {
            f["name"].Text(c.name, JsonNode::TextRule::NonEmpty);
            f.Optional("gain").Float(c.gain, Between(0, 8));
            f.Optional("loop").Bool(c.loop);
            f.Optional("length").Float(c.length, Between(0, kMaxSeconds));
            f.Optional("tempo").Float(c.tempo, Between(20, 600));
            // Kept as a node so that the length check further down can place its fault on this
            // key.
            const JsonNode beats = f.Optional("beats");
            beats.Float(c.beats, Between(0, 1024));
            f.Optional("voices").Each([&](const JsonNode& item) { c.voices.push_back(Voice(item)); });
            f.Optional("tracks").Each([&](const JsonNode& item) { c.tracks.push_back(Track(item)); });
            // Voices and tracks with faults are still added to the lists, so a broken one does not
            // bring this fault as well.
            if (c.voices.empty() && c.tracks.empty()) n.Fault("has neither voices nor tracks: it would be silent");
            // An explicit length wins over the beats. Otherwise 32 beats at tempo 120 make 32 * 60
            // / 120 = 16 seconds.
            const float seconds = c.length > 0 ? c.length : c.beats * 60.0f / c.tempo;
            if (seconds > kMaxSeconds) beats.Fault("makes the clip longer than " + Text(kMaxSeconds) + " seconds");
        });
        return clip;
    }

private:
    TrackRecipe Track(const JsonNode& n) {
        TrackRecipe track;
        n.Object(track, [&](Fields& f, TrackRecipe& t) {
            const JsonNode instrument = f["instrument"];
            if (!instrument.IsPresent()) instrument.Fault("is missing");
            else t.instrument = Voice(instrument);
            const JsonNode notes = f.Optional("notes");
            notes.Text(t.notes);
            f.Optional("legato").Float(t.legato, Between(0.01f, 4));
            f.Optional("startBeat").Float(t.startBeat, Between(0, 1024));
            // Parsed here only to check the text; the recipe keeps the text itself and this result
            // is dropped. A melody of rests alone, such as "R:4", parses well but has no notes,
            // and so gets its own fault.
            Melody m;
            std::string error;
            if (!m.Parse(t.notes, error)) notes.Fault(error);
            else if (m.Notes().empty()) notes.Fault("has no notes");
        });
        return track;
    }

    // The named instrument, read on first use; null (with a fault at `usedAt`) when there is none.
    const VoiceRecipe* Instrument(const std::string& name, const JsonNode& usedAt) {
        // Holds finished instruments only, so an instrument with faults is read once and its
        // faults are not repeated at each use.
        if (auto it = read_.find(name); it != read_.end()) return &it->second;
        const JsonNode instrument = instruments_.Member(name);
        if (!instrument.IsPresent()) {
            usedAt.Fault("\"" + name + "\" is not one of the instruments");
            return nullptr;
        }
        // Still being read means the chain has come back to its start. If a uses b and b uses a,
        // reading a reads b, which asks for a again: the fault is reported on a, b goes on from
        // defaults, and both are then stored.
        if (reading_.count(name)) {
            instrument.Member("use").Fault("instruments use each other in a circle");
            return nullptr;
        }
        // Each instrument in a chain of uses is read inside the one that uses it.
        if (reading_.size() >= kMaxUses) {
            // Limits the recursion between Voice and Instrument: 16 may be open at once, and the
            // next one is refused. Instruments already finished do not count.
            usedAt.Fault("instruments use each other more than " + std::to_string(kMaxUses) + " deep");
            return nullptr;
        }
        reading_.insert(name);
        VoiceRecipe v = Voice(instrument);
        // Removed once read, so that two separate voices may use the same instrument without
        // looking like a circle.
        reading_.erase(name);
        // Map entries stay in place when others are added, so the pointer remains valid while more
        // instruments are read.
        return &(read_[name] = v);
    }

    // Held by reference, so the node must outlive the parser; Read declares it just before.
    const JsonNode& instruments_;
    std::map<std::string, VoiceRecipe> read_;
    std::set<std::string> reading_;
};
}  // namespace

std::vector<ClipRecipe> RecipeReader::Read(const nlohmann::json& doc, const std::string& where,
                                           std::vector<std::string>& errors) {
    // Faults are gathered rather than ending the read, so one pass can report many. Recipes are
    // returned even when there are faults, and the caller has to look at the errors before using
    // them.
    DataFaults faults;
    std::vector<ClipRecipe> out;
    JsonNode::Root(doc, where, faults).Object(out, [&](Fields& f, std::vector<ClipRecipe>& recipes) {
        float sampleRate = 22050;
        f.Optional("sampleRate").Float(sampleRate, Between(8000, 48000));
        const JsonNode instruments = f.Optional("instruments");
        RecipeParser parse(instruments);
        // Runs ahead of the clips, whose voices and tracks then find the instruments already read.
        parse.ReadInstruments();
        std::set<std::string> names;
        f["clips"].Each(
            [&](const JsonNode& element) {
                // A clip is named by its position and, once it has one, its name.
                const nlohmann::json* v = element.Value();
                // The order of the tests matters: looking up a key is only valid on an object that
                // has it. An element that is no object keeps its plain path and is left for Clip
                // to judge.
                const JsonNode n = v->is_object() && v->contains("name") && (*v)["name"].is_string()
                                       ? element.WithPath(element.Path() + " (" + (*v)["name"].get<std::string>() + ")")
                                       : element;
                ClipRecipe c = parse.Clip(n, static_cast<int>(sampleRate));
                // An empty name is skipped here because Clip already asks for a non-empty one, and
                // two unnamed clips should not count as a repeat. A repeated clip is reported but
                // still added.
                if (!c.name.empty() && !names.insert(c.name).second)
                    n.Member("name").Fault("\"" + c.name + "\" is used twice");
                recipes.push_back(std::move(c));
            },
            "a list of clips");
    });
    // Appended, so messages from earlier reads into the same list are kept.
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    return out;
}

std::vector<ClipRecipe> RecipeReader::ReadFile(const std::string& path, std::vector<std::string>& errors) {
    DataFaults faults;
    auto doc = ReadJsonFile<nlohmann::json>(path, faults);
    // Without a document there is nothing to check, so the file's faults are passed on and the
    // list is empty.
    if (!doc) {
        errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
        return {};
    }
    // The path serves as the root name under which faults in the content are reported.
    return Read(*doc, path, errors);
}

}  // namespace engine::synth
