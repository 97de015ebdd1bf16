/*
 * Plans a clip and then mixes it. Plan unfolds direct voices and scheduled track notes through
 * Expand into one flat list and settles the length; Length stops there, while Render sizes a float
 * buffer from it, adds the voices one after another and converts the sum to 16 bits. Because both
 * use Plan, they agree on the length before it is rounded to whole samples.
 */
#include "engine/audio/synth/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Sequencer.h"

namespace engine::synth {
namespace {
// The voice sounded `repeat.count` times, each start, gain and pitch nudged by its own noise.
void Expand(const VoiceRecipe& v, std::vector<VoiceRecipe>& out) {
    int count = std::max(1, v.repeat.count);
    // Seeded from the voice alone, so the same recipe gives the same jitter each time. The draws
    // below come in a fixed order (start, gain, pitch); reordering them changes how existing
    // recipes sound.
    Noise jitter(v.seed * 2654435761u + 1);
    for (int i = 0; i < count; ++i) {
        VoiceRecipe one = v;
        one.repeat = {};
        one.seed = v.seed + static_cast<std::uint32_t>(i) * 7919u;
        // A single sounding without start jitter skips the block, so its gain and pitch stay
        // exactly as written.
        if (count > 1 || v.repeat.jitter > 0) {
            one.start += i * v.repeat.every + (jitter.Unit() * 2 - 1) * v.repeat.jitter;
            one.start = std::max(0.0f, one.start);
            one.gain *= 1.0f - v.repeat.gainJitter * jitter.Unit();
            float bend = 1.0f + (jitter.Unit() * 2 - 1) * v.repeat.pitchJitter;
            one.freq *= bend;
            // Bent by the same factor as the start pitch, which keeps the sweep's ratio; an end of
            // 0 stays 0, meaning no sweep.
            one.freqEnd *= bend;
        }
        out.push_back(one);
    }
}
}  // namespace

void Synthesiser::RenderVoice(const VoiceRecipe& v, int sampleRate, bool loop, std::vector<float>& mix) {
    const float sr = static_cast<float>(sampleRate);
    const float sounding = v.envelope.Sounding(v.length);
    const long count = static_cast<long>(std::ceil(sounding * sr));
    const long first = std::lround(v.start * sr);
    const long size = static_cast<long>(mix.size());
    // Besides having nowhere to write, an empty mix would make the wrap below divide by zero.
    if (size == 0) return;
    Oscillator osc(v.wave, v.duty, v.seed);
    Filter filter = v.filter;
    filter.Reset();
    const bool sweep = v.freqEnd > 0 && v.freq > 0;
    const float ratio = sweep ? v.freqEnd / v.freq : 1.0f;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at >= size) {
            if (!loop) break;
            // A looping clip carries a tail past its end back to the beginning: with 22050
            // samples, position 22060 lands on 10.
            at %= size;
        }
        float t = i / sr;
        float progress = v.length > 0 ? std::min(1.0f, t / v.length) : 1.0f;
        // The sweep is geometric, so equal times cover equal musical intervals: 440 to 220 passes
        // about 311 at the halfway point. Progress stops at 1 after the held part, so the release
        // stays at the end pitch.
        float freq = sweep ? v.freq * std::pow(ratio, progress) : v.freq;
        if (v.vibratoDepth > 0) freq *= 1.0f + v.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * v.vibratoRate * t);
        // The filter's progress spans the whole sounding time, release included, unlike the pitch
        // sweep, which ends with the held part.
        float s = filter.Process(osc.Next(freq, sr), t / std::max(sounding, 1e-6f), sr);
        mix[static_cast<size_t>(at)] += s * v.envelope.Level(t, v.length) * v.gain;
    }
}

bool Synthesiser::Plan(const ClipRecipe& recipe, std::vector<VoiceRecipe>& voices, float& length, std::string& error) {
    for (const auto& v : recipe.voices) Expand(v, voices);
    float beats = recipe.beats;
    for (const auto& track : recipe.tracks) {
        std::vector<VoiceRecipe> notes;
        float trackBeats = 0;
        if (!Sequencer::Schedule(track, recipe.tempo, notes, &trackBeats, error)) return false;
        if (recipe.beats <= 0) beats = std::max(beats, trackBeats);
        for (const auto& v : notes) Expand(v, voices);
    }
    // An explicit length wins, then beats (8 at tempo 120 make 4 seconds), then the moment the
    // last voice falls silent.
    length = recipe.length;
    if (length <= 0 && beats > 0) length = beats * 60.0f / recipe.tempo;
    if (length <= 0)
        for (const auto& v : voices) length = std::max(length, v.start + v.envelope.Sounding(v.length));
    length = std::clamp(length, 0.0f, kMaxLength);
    return true;
}

bool Synthesiser::Length(const ClipRecipe& recipe, float& seconds, std::string& error) {
    std::vector<VoiceRecipe> voices;
    return Plan(recipe, voices, seconds, error);
}

bool Synthesiser::Render(const ClipRecipe& recipe, AudioClip& out, std::string& error) {
    std::vector<VoiceRecipe> voices;
    float length = 0;
    if (!Plan(recipe, voices, length, error)) return false;

    std::vector<float> mix(static_cast<size_t>(std::lround(length * recipe.sampleRate)), 0.0f);
    for (const auto& v : voices) RenderVoice(v, recipe.sampleRate, recipe.loop, mix);

    out.name = recipe.name;
    out.sampleRate = recipe.sampleRate;
    out.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Overlapping voices can sum past full scale; clamping first keeps the result within
        // ±32767, which fits the sample type.
        float s = std::clamp(mix[i] * recipe.gain, -1.0f, 1.0f);
        out.samples[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return true;
}

}  // namespace engine::synth
