// A sound source on a scene object: a clip with its volume, pitch, loop and mute, routed to an
// output group, that plays and stops. Its configured values are copied with templates; each copy
// gets its own source on the runtime's audio device when it first needs one. A source stops when
// its object is deactivated or destroyed.
#pragma once

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o) : ComponentOf(o), settings_(o.settings_) {}

    const std::string& clip() const { return settings_.clip; }
    float volume() const { return settings_.volume; }
    float pitch() const { return settings_.pitch; }
    bool loop() const { return settings_.loop; }
    bool mute() const { return settings_.mute; }
    const std::string& outputGroup() const { return settings_.group; }
    // How the trace names this source's sounds.
    const std::string& label() const { return settings_.label; }

    void SetClip(const std::string& clip);
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetOutputGroup(const std::string& group);
    void SetLabel(const std::string& label);

    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    // The device source, made (with every setting) on first use, and again if the device changed.
    AudioDevice* Device() const;
    AudioSourceId Acquire();
    // The device source when there is one on the runtime's current device; null otherwise.
    AudioDevice* Bound() const;

    AudioSourceState settings_;
    unsigned long long deviceSerial_ = 0;  // the device that made id_
    AudioSourceId id_ = 0;
};

}  // namespace engine
