/*
 * Parses the track's text, then copies the instrument once per frequency of a note, setting pitch,
 * time and seed on the copy before it joins the caller's list.
 */
#include "engine/audio/synth/Sequencer.h"

#include "engine/audio/synth/Melody.h"

namespace engine::synth {

bool Sequencer::Schedule(const TrackRecipe& track, float tempo, std::vector<VoiceRecipe>& out, float* beats,
                         std::string& error) {
    Melody melody;
    if (!melody.Parse(track.notes, error)) return false;
    const float secondsPerBeat = 60.0f / tempo;
    std::uint32_t seed = track.instrument.seed;
    for (const auto& note : melody.Notes()) {
        for (float freq : note.freqs) {
            VoiceRecipe v = track.instrument;
            if (freq > 0) {
                // A sweep keeps its shape relative to the note.
                if (v.freqEnd > 0) v.freqEnd *= freq / v.freq;
                // Set after the sweep, which divides by the instrument's own pitch: 440 to 220
                // played at 880 ends at 440.
                v.freq = freq;
            }
            // Added to the instrument's own start, which thus works as an offset: at tempo 120,
            // beat 3 adds 1.5 seconds.
            v.start += (track.startBeat + note.beat) * secondsPerBeat;
            v.length = note.beats * secondsPerBeat * track.legato;
            v.seed = seed++;
            out.push_back(v);
        }
    }
    if (beats) *beats = track.startBeat + melody.Beats();
    return true;
}

}  // namespace engine::synth
