#include "engine/audio/synth/RecipeReader.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "engine/audio/synth/Melody.h"
#include "engine/audio/synth/NoteName.h"
#include "engine/audio/synth/Synthesiser.h"

namespace engine::synth {
namespace {
using json = nlohmann::json;

class Reader {
public:
    Reader(const std::string& where, std::vector<std::string>& errors) : where_(where), errors_(errors) {}

    void Fault(const std::string& path, const std::string& what) { errors_.push_back(where_ + ": " + path + ": " + what); }

    bool Object(const json& j, const std::string& path) {
        if (j.is_object()) return true;
        Fault(path, "must be an object");
        return false;
    }
    void Keys(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
        std::set<std::string> ok(allowed.begin(), allowed.end());
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!ok.count(it.key())) Fault(path + "." + it.key(), "is not a known key");
    }
    float Num(const json& j, const std::string& path, const char* key, float def, float min, float max) {
        if (!j.contains(key)) return def;
        const json& v = j[key];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            Fault(path + "." + key, "must be a number");
            return def;
        }
        double d = v.get<double>();
        if (d < min || d > max) {
            Fault(path + "." + key, Text(d) + " is outside " + Text(min) + " to " + Text(max));
            return def;
        }
        return static_cast<float>(d);
    }
    bool Bool(const json& j, const std::string& path, const char* key, bool def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_boolean()) {
            Fault(path + "." + key, "must be true or false");
            return def;
        }
        return j[key].get<bool>();
    }
    std::string Str(const json& j, const std::string& path, const char* key, const std::string& def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) {
            Fault(path + "." + key, "must be a text");
            return def;
        }
        return j[key].get<std::string>();
    }
    // "freq": Hz, or "note": a note name.
    float Pitch(const json& j, const std::string& path, const char* freqKey, const char* noteKey, float def) {
        if (j.contains(noteKey)) {
            std::string n = Str(j, path, noteKey, "");
            if (auto f = NoteName::Frequency(n)) return *f;
            Fault(path + "." + noteKey, "\"" + n + "\" is not a note (like A4, C#5, Bb3)");
            return def;
        }
        return Num(j, path, freqKey, def, 0, 20000);
    }

    static std::string Text(double d) {
        std::string s = std::to_string(d);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

private:
    const std::string& where_;
    std::vector<std::string>& errors_;
};

constexpr float kMaxSeconds = Synthesiser::kMaxLength;

Oscillator::Wave WaveOf(Reader& r, const std::string& path, const std::string& name) {
    static const std::map<std::string, Oscillator::Wave> waves = {
        {"sine", Oscillator::Wave::Sine}, {"square", Oscillator::Wave::Square}, {"saw", Oscillator::Wave::Saw},
        {"triangle", Oscillator::Wave::Triangle}, {"noise", Oscillator::Wave::Noise}};
    auto it = waves.find(name);
    if (it != waves.end()) return it->second;
    r.Fault(path, "\"" + name + "\" is not one of sine, square, saw, triangle, noise");
    return Oscillator::Wave::Sine;
}

Filter::Type FilterOf(Reader& r, const std::string& path, const std::string& name) {
    static const std::map<std::string, Filter::Type> types = {{"none", Filter::Type::None},
                                                              {"lowpass", Filter::Type::LowPass},
                                                              {"highpass", Filter::Type::HighPass},
                                                              {"bandpass", Filter::Type::BandPass}};
    auto it = types.find(name);
    if (it != types.end()) return it->second;
    r.Fault(path, "\"" + name + "\" is not one of none, lowpass, highpass, bandpass");
    return Filter::Type::None;
}

class RecipeParser {
public:
    RecipeParser(Reader& r, const json& instruments) : r_(r), instruments_(instruments) {}

    // A voice object, or the name of an instrument. With "use" it starts from that instrument and
    // its own keys change what they name.
    VoiceRecipe Voice(const json& given, const std::string& path) {
        json j = given.is_string() ? json{{"use", given}} : given;
        if (!r_.Object(j, path)) return {};
        VoiceRecipe v;
        if (j.contains("use")) {
            std::string name = r_.Str(j, path, "use", "");
            if (const VoiceRecipe* base = Instrument(name, path + ".use")) v = *base;
        }
        r_.Keys(j, path, {"use", "wave", "duty", "freq", "note", "freqEnd", "noteEnd", "vibrato", "start",
                          "length", "gain", "seed", "envelope", "filter", "repeat"});
        if (j.contains("wave")) v.wave = WaveOf(r_, path + ".wave", r_.Str(j, path, "wave", "sine"));
        v.duty = r_.Num(j, path, "duty", v.duty, 0.05f, 0.95f);
        v.freq = r_.Pitch(j, path, "freq", "note", v.freq);
        v.freqEnd = r_.Pitch(j, path, "freqEnd", "noteEnd", v.freqEnd);
        v.start = r_.Num(j, path, "start", v.start, 0, kMaxSeconds);
        v.length = r_.Num(j, path, "length", v.length, 0, kMaxSeconds);
        v.gain = r_.Num(j, path, "gain", v.gain, 0, 8);
        v.seed = static_cast<std::uint32_t>(r_.Num(j, path, "seed", static_cast<float>(v.seed), 0, 1e9f));
        if (const json* k = Part(j, path, "vibrato", {"depth", "rate"})) {
            std::string p = path + ".vibrato";
            v.vibratoDepth = r_.Num(*k, p, "depth", v.vibratoDepth, 0, 0.5f);
            v.vibratoRate = r_.Num(*k, p, "rate", v.vibratoRate, 0, 50);
        }
        if (const json* k = Part(j, path, "envelope", {"attack", "decay", "sustain", "release", "curve"})) {
            std::string p = path + ".envelope";
            Envelope& e = v.envelope;
            e.attack = r_.Num(*k, p, "attack", e.attack, 0, kMaxSeconds);
            e.decay = r_.Num(*k, p, "decay", e.decay, 0, kMaxSeconds);
            e.sustain = r_.Num(*k, p, "sustain", e.sustain, 0, 1);
            e.release = r_.Num(*k, p, "release", e.release, 0, kMaxSeconds);
            e.curve = r_.Num(*k, p, "curve", e.curve, 0.1f, 8);
        }
        if (const json* k = Part(j, path, "filter", {"type", "cutoff", "cutoffEnd", "resonance"})) {
            std::string p = path + ".filter";
            Filter& f = v.filter;
            if (k->contains("type")) f.type = FilterOf(r_, p + ".type", r_.Str(*k, p, "type", "none"));
            f.cutoff = r_.Num(*k, p, "cutoff", f.cutoff, 10, 20000);
            f.cutoffEnd = r_.Num(*k, p, "cutoffEnd", f.cutoffEnd, 0, 20000);
            f.resonance = r_.Num(*k, p, "resonance", f.resonance, 0, 0.95f);
        }
        if (const json* k = Part(j, path, "repeat", {"count", "every", "jitter", "gainJitter", "pitchJitter"})) {
            std::string p = path + ".repeat";
            VoiceRecipe::Repeat& rp = v.repeat;
            rp.count = static_cast<int>(r_.Num(*k, p, "count", static_cast<float>(rp.count), 1, 64));
            rp.every = r_.Num(*k, p, "every", rp.every, 0, kMaxSeconds);
            rp.jitter = r_.Num(*k, p, "jitter", rp.jitter, 0, 1);
            rp.gainJitter = r_.Num(*k, p, "gainJitter", rp.gainJitter, 0, 1);
            rp.pitchJitter = r_.Num(*k, p, "pitchJitter", rp.pitchJitter, 0, 0.9f);
        }
        return v;
    }

    // Reads every instrument once, so that its faults are reported once, under its own name.
    void ReadInstruments() {
        if (!instruments_.is_object()) return;
        for (auto it = instruments_.begin(); it != instruments_.end(); ++it) Instrument(it.key(), "");
    }

    ClipRecipe Clip(const json& j, const std::string& path, int sampleRate) {
        ClipRecipe c;
        c.sampleRate = sampleRate;
        if (!r_.Object(j, path)) return c;
        r_.Keys(j, path, {"name", "gain", "loop", "length", "tempo", "beats", "voices", "tracks"});
        c.name = r_.Str(j, path, "name", "");
        if (c.name.empty()) r_.Fault(path + ".name", "is missing");
        c.gain = r_.Num(j, path, "gain", 1, 0, 8);
        c.loop = r_.Bool(j, path, "loop", false);
        c.length = r_.Num(j, path, "length", 0, 0, kMaxSeconds);
        c.tempo = r_.Num(j, path, "tempo", c.tempo, 20, 600);
        c.beats = r_.Num(j, path, "beats", 0, 0, 1024);
        Each(j, path, "voices", [&](const json& item, const std::string& p) { c.voices.push_back(Voice(item, p)); });
        Each(j, path, "tracks", [&](const json& item, const std::string& p) { c.tracks.push_back(Track(item, p)); });
        if (c.voices.empty() && c.tracks.empty()) r_.Fault(path, "has neither voices nor tracks: it would be silent");
        float seconds = c.length > 0 ? c.length : c.beats * 60.0f / c.tempo;
        if (seconds > kMaxSeconds)
            r_.Fault(path + ".beats", "makes the clip longer than " + Reader::Text(kMaxSeconds) + " seconds");
        return c;
    }

private:
    TrackRecipe Track(const json& j, const std::string& path) {
        TrackRecipe t;
        if (!r_.Object(j, path)) return t;
        r_.Keys(j, path, {"instrument", "notes", "legato", "startBeat"});
        if (!j.contains("instrument")) r_.Fault(path + ".instrument", "is missing");
        else t.instrument = Voice(j["instrument"], path + ".instrument");
        t.notes = r_.Str(j, path, "notes", "");
        t.legato = r_.Num(j, path, "legato", t.legato, 0.01f, 4);
        t.startBeat = r_.Num(j, path, "startBeat", 0, 0, 1024);
        Melody m;
        std::string error;
        if (!m.Parse(t.notes, error)) r_.Fault(path + ".notes", error);
        else if (m.Notes().empty()) r_.Fault(path + ".notes", "has no notes");
        return t;
    }

    // The named instrument, read on first use; null (with a fault at `usedAt`) when there is none.
    const VoiceRecipe* Instrument(const std::string& name, const std::string& usedAt) {
        if (auto it = read_.find(name); it != read_.end()) return &it->second;
        if (!instruments_.is_object() || !instruments_.contains(name)) {
            r_.Fault(usedAt, "\"" + name + "\" is not one of the instruments");
            return nullptr;
        }
        if (!reading_.insert(name).second) {
            r_.Fault("instruments." + name + ".use", "instruments use each other in a circle");
            return nullptr;
        }
        VoiceRecipe v = Voice(instruments_[name], "instruments." + name);
        reading_.erase(name);
        return &(read_[name] = v);
    }

    const json* Part(const json& j, const std::string& path, const char* key, std::initializer_list<const char*> keys) {
        if (!j.contains(key) || !r_.Object(j[key], path + "." + key)) return nullptr;
        r_.Keys(j[key], path + "." + key, keys);
        return &j[key];
    }

    // Calls `f` with each item of the list under `key` and its path.
    template <class F>
    void Each(const json& j, const std::string& path, const char* key, F f) {
        if (!j.contains(key)) return;
        if (!j[key].is_array()) {
            r_.Fault(path + "." + key, "must be a list");
            return;
        }
        for (size_t i = 0; i < j[key].size(); ++i) f(j[key][i], path + "." + key + "[" + std::to_string(i) + "]");
    }

    Reader& r_;
    const json& instruments_;
    std::map<std::string, VoiceRecipe> read_;
    std::set<std::string> reading_;
};
}  // namespace

std::vector<ClipRecipe> RecipeReader::Read(const json& doc, const std::string& where, std::vector<std::string>& errors) {
    Reader r(where, errors);
    std::vector<ClipRecipe> out;
    if (!r.Object(doc, "(document)")) return out;
    r.Keys(doc, "(document)", {"sampleRate", "instruments", "clips"});
    int sampleRate = static_cast<int>(r.Num(doc, "(document)", "sampleRate", 22050, 8000, 48000));
    static const json none = json::object();
    const json& instruments = doc.contains("instruments") ? doc["instruments"] : none;
    if (!instruments.is_object()) r.Fault("instruments", "must be an object of named voices");
    RecipeParser parse(r, instruments);
    parse.ReadInstruments();
    if (!doc.contains("clips") || !doc["clips"].is_array()) {
        r.Fault("clips", "must be a list of clips");
        return out;
    }
    std::set<std::string> names;
    const json& clips = doc["clips"];
    for (size_t i = 0; i < clips.size(); ++i) {
        std::string path = "clips[" + std::to_string(i) + "]";
        if (clips[i].is_object() && clips[i].contains("name") && clips[i]["name"].is_string())
            path += " (" + clips[i]["name"].get<std::string>() + ")";
        ClipRecipe c = parse.Clip(clips[i], path, sampleRate);
        if (!c.name.empty() && !names.insert(c.name).second) r.Fault(path + ".name", "\"" + c.name + "\" is used twice");
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ClipRecipe> RecipeReader::ReadFile(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot be read (missing?)");
        return {};
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        errors.push_back(path + ": not valid JSON");
        return {};
    }
    return Read(doc, path, errors);
}

}  // namespace engine::synth
