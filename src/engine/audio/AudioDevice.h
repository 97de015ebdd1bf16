// The audio service: clips by name and sources added at run time, each with a clip, a volume, a
// pitch, a loop flag, a mute flag and an output group, that play and stop. This class keeps every
// source's settings and reports to the trace ("sound" on every play, "sound_stopped",
// "sound_muted"); a backend (the recording device headless, OpenAL in a window) turns them into
// sound through the hooks below. A clip may be given as a maker instead of samples: it is made the
// first time it is needed (played or looked up), or earlier, one at a time, by MakeNextClip.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Trace;

using AudioSourceId = int;

// What a source is set to. `label` is how the trace names the sound (the game's kind of sound);
// volume and pitch are kept as asked, the backend limits what it cannot play.
struct AudioSourceState {
    std::string clip;
    std::string label;
    std::string group;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
};

class AudioDevice {
public:
    explicit AudioDevice(Trace* trace) : trace_(trace), serial_(++lastSerial_) {}
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // Tells one device from another, also from a later device made at the same address.
    unsigned long long Serial() const { return serial_; }

    // ---- Clips ----
    // Whether the device plays the samples of its clips; one that does not (headless) needs only
    // their lengths, so a clip may be given to it as silence of the right length.
    virtual bool PlaysSamples() const { return true; }
    // Whether the device needs a clip's samples kept once added; one whose backend holds its own
    // copy (a sound card's buffer) keeps only the length.
    virtual bool KeepsSamples() const { return true; }
    // Adds a clip under its name, replacing one of the same name (made or still waiting).
    void AddClip(AudioClip clip);
    // Adds a clip that waits to be made: `make` returns its samples (named `name`; a clip with no
    // samples when it could not be made, which then plays as silence). Replaces one of that name.
    using ClipMaker = std::function<AudioClip()>;
    void AddClipMaker(const std::string& name, ClipMaker make);
    // Makes the longest-waiting clip; false when none waits. Called once a frame, so that clips
    // are ready before they are asked for without one long pause at start-up.
    bool MakeNextClip();
    size_t WaitingClips() const { return waiting_.size(); }
    // The clip, made now if it was still waiting; null when there is no clip of that name.
    const AudioClip* FindClip(const std::string& name) const;
    bool HasClip(const std::string& name) const { return clips_.count(name) || makers_.count(name); }
    std::vector<std::string> ClipNames() const;

    // ---- Sources ----
    // A new source with these settings.
    AudioSourceId AddSource(const AudioSourceState& settings = {});
    // Stops the source and forgets it; its id is never given out again.
    void RemoveSource(AudioSourceId id);
    bool HasSource(AudioSourceId id) const { return sources_.count(id) != 0; }
    size_t SourceCount() const { return sources_.size(); }
    const AudioSourceState* Source(AudioSourceId id) const;

    void SetClip(AudioSourceId id, const std::string& clip);
    void SetLabel(AudioSourceId id, const std::string& label);
    void SetGroup(AudioSourceId id, const std::string& group);
    void SetVolume(AudioSourceId id, float volume);
    void SetPitch(AudioSourceId id, float pitch);
    void SetLoop(AudioSourceId id, bool loop);
    // A muted source goes on playing, silently.
    void SetMute(AudioSourceId id, bool mute);
    // Plays the clip from its start, also when the source is playing already.
    void Play(AudioSourceId id);
    void Stop(AudioSourceId id);
    bool IsPlaying(AudioSourceId id) const;

    // ---- Holding (the game paused) ----
    // Holds every sound playing now where it is, or lets the held ones go on from there. A sound
    // played while the device is paused is heard at once (the panel over a paused game); a held
    // sound that is stopped or played again is no longer held.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // ---- Output groups ----
    // Every source routed to the group is heard at its own volume times the group's (1 unless set).
    void SetGroupVolume(const std::string& group, float volume);
    float GroupVolume(const std::string& group) const;
    // How loud a source is heard: 0 when muted, its volume times its group's otherwise.
    float HeardVolume(const AudioSourceState& source) const;

protected:
    // Backend hooks, called after the settings have changed.
    virtual void OnClipAdded(const AudioClip&) {}
    virtual void OnSourceRemoved(AudioSourceId) {}
    // Volume, pitch, loop, mute, clip or the group's volume changed.
    virtual void OnSourceChanged(AudioSourceId, const AudioSourceState&) {}
    virtual void OnPlay(AudioSourceId id, const AudioSourceState& source) = 0;
    virtual void OnStop(AudioSourceId id) = 0;
    virtual bool OnIsPlaying(AudioSourceId id, const AudioSourceState& source) const = 0;
    // The device was paused or let go on. A backend whose sounds run on the game's clock needs
    // nothing here: that clock stands while the game is paused.
    virtual void OnPausedChanged(bool) {}

    const std::map<AudioSourceId, AudioSourceState>& Sources() const { return sources_; }

private:
    AudioSourceState* Find(AudioSourceId id);
    // Makes the waiting clip of that name and adds it; nothing when it is not waiting.
    void Make(std::string name);  // a copy: the name may be one of waiting_

    Trace* trace_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, ClipMaker> makers_;  // the clips still waiting to be made
    std::deque<std::string> waiting_;          // their names, in the order they were added
    std::map<AudioSourceId, AudioSourceState> sources_;
    std::map<std::string, float> groupVolumes_;
    AudioSourceId nextId_ = 1;
    bool paused_ = false;
    unsigned long long serial_;
    static inline unsigned long long lastSerial_ = 0;
};

}  // namespace engine
