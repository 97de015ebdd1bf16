/*
 * Keeps the settings of sound sources and a table of named clips, and passes changes on to a
 * backend through virtual hooks. A clip name is either ready in clips_ or waiting in makers_, with
 * waiting_ holding the same waiting names in order; Make moves a name from the second state to the
 * first. The setters ignore an unknown id, and most store the new value before calling the hook,
 * so the backend sees settings already up to date.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/services/JsonRecord.h"
#include "engine/services/Trace.h"

namespace engine {

void AudioDevice::AddClip(AudioClip clip) {
    if (makers_.erase(clip.name)) std::erase(waiting_, clip.name);
    // The backend must see the clip before its samples are dropped below, as this is its chance to
    // copy them.
    OnClipAdded(clip);
    if (!KeepsSamples() && !clip.samples.empty()) {
        // FrameCount falls back on frames once samples is empty, so 22050 samples at 22050 Hz
        // still give a Length of 1 second.
        clip.frames = clip.samples.size();
        clip.samples = {};
    }
    // Copied first, because the move below empties the clip, its name included.
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

void AudioDevice::AddClipMaker(const std::string& name, ClipMaker make) {
    // A name already waiting keeps its place in the queue and only gets the new maker.
    if (!makers_.count(name)) waiting_.push_back(name);
    makers_[name] = std::move(make);
    if (auto made = clips_.find(name); made != clips_.end()) {
        // The old clip's samples are no longer what this name sounds like.
        clips_.erase(made);
        // An empty clip under the name tells the backend to replace what it held; it is not stored
        // in clips_.
        AudioClip none;
        none.name = name;
        OnClipAdded(none);
    }
}

void AudioDevice::Make(std::string name) {
    auto it = makers_.find(name);
    if (it == makers_.end()) return;
    // The maker is taken out and its entry erased before it runs, so a maker that looks up its own
    // name does not start itself again.
    ClipMaker make = std::move(it->second);
    makers_.erase(it);
    std::erase(waiting_, name);
    AudioClip clip = make();
    // Whatever name the maker chose, the clip lands under the one it was asked for.
    clip.name = name;
    AddClip(std::move(clip));
}

bool AudioDevice::MakeNextClip() {
    if (waiting_.empty()) return false;
    Make(waiting_.front());
    return true;
}

const AudioClip* AudioDevice::FindClip(const std::string& name) const {
    // Looking a clip up is the moment it is first needed: a waiting one is made then.
    if (makers_.count(name)) const_cast<AudioDevice*>(this)->Make(name);
    // The pointer returned is good only until the clip is replaced, since the table owns it.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioDevice::ClipNames() const {
    std::vector<std::string> names;
    for (auto& [name, clip] : clips_) names.push_back(name);
    for (auto& [name, make] : makers_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

AudioSourceId AudioDevice::AddSource(const AudioSourceState& settings) {
    AudioSourceId id = nextId_++;
    OnSourceChanged(id, sources_[id] = settings);
    return id;
}

void AudioDevice::RemoveSource(AudioSourceId id) {
    if (!HasSource(id)) return;
    // The entry is erased last, so both hooks can still find the source's settings.
    OnStop(id);
    OnSourceRemoved(id);
    sources_.erase(id);
}

AudioSourceState* AudioDevice::Find(AudioSourceId id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

const AudioSourceState* AudioDevice::Source(AudioSourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

void AudioDevice::SetClip(AudioSourceId id, const std::string& clip) {
    if (AudioSourceState* s = Find(id); s && s->clip != clip) {
        // A source changes its clip only while still: as a player's source does.
        OnStop(id);
        s->clip = clip;
        OnSourceChanged(id, *s);
    }
}

void AudioDevice::SetLabel(AudioSourceId id, const std::string& label) {
    // No hook is called, as the label serves only the trace.
    if (AudioSourceState* s = Find(id)) s->label = label;
}

void AudioDevice::SetGroup(AudioSourceId id, const std::string& group) {
    if (AudioSourceState* s = Find(id); s && s->group != group) {
        s->group = group;
        OnSourceChanged(id, *s);
    }
}

void AudioDevice::SetVolume(AudioSourceId id, float volume) {
    if (AudioSourceState* s = Find(id); s && s->volume != volume) {
        s->volume = volume;
        OnSourceChanged(id, *s);
    }
}

void AudioDevice::SetPitch(AudioSourceId id, float pitch) {
    if (AudioSourceState* s = Find(id); s && s->pitch != pitch) {
        s->pitch = pitch;
        OnSourceChanged(id, *s);
    }
}

void AudioDevice::SetLoop(AudioSourceId id, bool loop) {
    if (AudioSourceState* s = Find(id); s && s->loop != loop) {
        s->loop = loop;
        OnSourceChanged(id, *s);
    }
}

void AudioDevice::SetMute(AudioSourceId id, bool mute) {
    AudioSourceState* s = Find(id);
    if (!s || s->mute == mute) return;
    s->mute = mute;
    OnSourceChanged(id, *s);
    if (trace_ && trace_->Enabled()) trace_->Emit("sound_muted", {{"sound", s->label}, {"clip", s->clip}, {"muted", mute}});
}

void AudioDevice::Play(AudioSourceId id) {
    AudioSourceState* s = Find(id);
    if (!s) return;
    // A clip still waiting is made now, so that it is heard from this play on.
    Make(s->clip);
    // Traced even when the source is muted or no clip has that name.
    if (trace_ && trace_->Enabled())
        trace_->Emit("sound", {{"sound", s->label},
                               {"clip", s->clip},
                               {"volume", json::Float(s->volume)},
                               {"pitch", json::Float(s->pitch)},
                               {"muted", s->mute},
                               {"loop", s->loop}});
    OnPlay(id, *s);
}

void AudioDevice::Stop(AudioSourceId id) {
    AudioSourceState* s = Find(id);
    if (!s) return;
    // Asked before OnStop, which would change the answer; stopping a silent source leaves no
    // trace.
    bool wasPlaying = OnIsPlaying(id, *s);
    OnStop(id);
    if (wasPlaying && trace_ && trace_->Enabled()) trace_->Emit("sound_stopped", {{"sound", s->label}, {"clip", s->clip}});
}

bool AudioDevice::IsPlaying(AudioSourceId id) const {
    const AudioSourceState* s = Source(id);
    return s && OnIsPlaying(id, *s);
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    OnPausedChanged(paused);
}

void AudioDevice::SetGroupVolume(const std::string& group, float volume) {
    // Stored even when no source uses the group yet, so sources added later get it through
    // GroupVolume.
    groupVolumes_[group] = volume;
    for (auto& [id, s] : sources_)
        if (s.group == group) OnSourceChanged(id, s);
}

float AudioDevice::GroupVolume(const std::string& group) const {
    auto it = groupVolumes_.find(group);
    return it == groupVolumes_.end() ? 1.0f : it->second;
}

// A volume of 0.5 in a group at 0.4 is heard at 0.2; the product is not clamped here.
float AudioDevice::HeardVolume(const AudioSourceState& s) const { return s.mute ? 0.0f : s.volume * GroupVolume(s.group); }

}  // namespace engine
