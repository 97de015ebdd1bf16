// The audio device of headless runs and tests: it makes no sound, and every play, stop and mute is
// in the trace. A source counts as playing from its play until it is stopped, or, when it does not
// loop, until its clip has run out at its pitch on the game clock.
#pragma once

#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/time/Time.h"

namespace engine {

class RecordingAudioDevice : public AudioDevice {
public:
    RecordingAudioDevice(Trace* trace, const Time& time) : AudioDevice(trace), time_(time) {}
    bool PlaysSamples() const override { return false; }

protected:
    void OnSourceRemoved(AudioSourceId id) override { startedAt_.erase(id); }
    void OnPlay(AudioSourceId id, const AudioSourceState&) override { startedAt_[id] = time_.time; }
    void OnStop(AudioSourceId id) override { startedAt_.erase(id); }
    bool OnIsPlaying(AudioSourceId id, const AudioSourceState& source) const override;

private:
    const Time& time_;
    std::map<AudioSourceId, double> startedAt_;
};

}  // namespace engine
