/*
 * Keeps a source's settings in the component and mirrors them onto a device source made on demand.
 * Play goes through Acquire, which builds the device source from the stored settings. The setters,
 * Stop, IsPlaying and OnDestroy go through Bound, which makes nothing and yields null when there
 * is no live source. An id counts only together with the serial of the device that issued it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Runtime.h"

namespace engine {

AudioDevice* AudioSource::Device() const {
    // With neither a scene nor a current Runtime the result is null, and callers do nothing.
    if (!gameObject().scene() && !Runtime::CurrentOrNull()) return nullptr;
    return &runtime().audio();
}

AudioSourceId AudioSource::Acquire() {
    AudioDevice* device = Device();
    if (!device) return 0;
    // A changed serial or a removed source fails this test, and a new source is then made from
    // settings_.
    if (deviceSerial_ == device->Serial() && device->HasSource(id_)) return id_;
    deviceSerial_ = device->Serial();
    id_ = device->AddSource(settings_);
    return id_;
}

AudioDevice* AudioSource::Bound() const {
    AudioDevice* device = deviceSerial_ ? Device() : nullptr;
    return device && device->Serial() == deviceSerial_ && device->HasSource(id_) ? device : nullptr;
}

// Each setter keeps the value, and passes it on to the device source when there is one.
void AudioSource::SetClip(const std::string& clip) {
    settings_.clip = clip;
    if (AudioDevice* d = Bound()) d->SetClip(id_, clip);
}
void AudioSource::SetVolume(float volume) {
    settings_.volume = volume;
    if (AudioDevice* d = Bound()) d->SetVolume(id_, volume);
}
void AudioSource::SetPitch(float pitch) {
    settings_.pitch = pitch;
    if (AudioDevice* d = Bound()) d->SetPitch(id_, pitch);
}
void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    if (AudioDevice* d = Bound()) d->SetLoop(id_, loop);
}
void AudioSource::SetMute(bool mute) {
    settings_.mute = mute;
    if (AudioDevice* d = Bound()) d->SetMute(id_, mute);
}
void AudioSource::SetOutputGroup(const std::string& group) {
    settings_.group = group;
    if (AudioDevice* d = Bound()) d->SetGroup(id_, group);
}
void AudioSource::SetLabel(const std::string& label) {
    settings_.label = label;
    if (AudioDevice* d = Bound()) d->SetLabel(id_, label);
}

void AudioSource::Play() {
    // A non-zero id implies that Device() found a device, so the result needs no second check.
    if (AudioSourceId id = Acquire()) Device()->Play(id);
}

void AudioSource::Stop() {
    if (AudioDevice* d = Bound()) d->Stop(id_);
}

bool AudioSource::IsPlaying() const {
    AudioDevice* d = Bound();
    return d && d->IsPlaying(id_);
}

void AudioSource::OnDestroy() {
    if (AudioDevice* d = Bound()) d->RemoveSource(id_);
    deviceSerial_ = 0;
    id_ = 0;
}

}  // namespace engine
