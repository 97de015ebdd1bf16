// The audio device of the window and the browser, on OpenAL. Each clip becomes one buffer (the
// game keeps only its length); the
// game may have many more sources than the sound card has voices (every unit carries four), so a
// source gets one of a fixed set of voices only while it plays, and when every voice is busy the
// oldest sound that does not loop gives its voice up. The device's pause holds the sounds playing
// where they are and plays them on from there at its end.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace platform {

class OpenAlAudioDevice : public engine::AudioDevice {
public:
    static constexpr int kMaxVoices = 32;

    // The default output opened; null (with `error` set) when there is no sound device.
    static std::unique_ptr<OpenAlAudioDevice> Open(engine::Trace* trace, std::string* error);
    ~OpenAlAudioDevice() override;

    // The samples live in the sound card's buffers once added.
    bool KeepsSamples() const override { return false; }
    // The source's sound is held where it was by the device's pause.
    bool IsHeld(engine::AudioSourceId id) const;

protected:
    void OnClipAdded(const engine::AudioClip& clip) override;
    void OnSourceChanged(engine::AudioSourceId id, const engine::AudioSourceState& source) override;
    void OnPlay(engine::AudioSourceId id, const engine::AudioSourceState& source) override;
    void OnStop(engine::AudioSourceId id) override;
    bool OnIsPlaying(engine::AudioSourceId id, const engine::AudioSourceState& source) const override;
    void OnPausedChanged(bool paused) override;

private:
    struct Voice {
        unsigned source = 0;
        engine::AudioSourceId owner = 0;  // 0: free
        bool loop = false;
        bool held = false;                 // paused by the device's pause, to go on at its end
        unsigned long long startedAt = 0;  // order of plays, for giving a voice up
    };

    OpenAlAudioDevice(engine::Trace* trace, void* device, void* context);
    Voice* VoiceOf(engine::AudioSourceId id);
    const Voice* VoiceOf(engine::AudioSourceId id) const;
    Voice* FreeVoice();
    void Release(Voice& voice);
    void Apply(Voice& voice, const engine::AudioSourceState& source);

    void* device_;   // ALCdevice, kept opaque so that the game need not see OpenAL's headers
    void* context_;  // ALCcontext
    std::map<std::string, unsigned> buffers_;
    std::vector<Voice> voices_;
    unsigned long long plays_ = 0;
};

}  // namespace platform
