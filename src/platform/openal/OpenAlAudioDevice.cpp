/*
 * Plays the game's clips through OpenAL on a pool of sources made once at the start. OnClipAdded
 * turns each clip into a buffer kept by name, and OnPlay joins such a buffer to a voice. A voice's
 * `owner` ties it to the game's source id, which is how the later calls find it; 0 marks it free.
 * Pausing marks the voices it stops as `held`, so that resuming starts only those. OpenAL calls
 * act on the current context, so Open makes it current before the constructor creates the sources.
 */
#include "platform/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace platform {

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(engine::Trace* trace, std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no sound output could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // Undone in reverse order: the context goes before the device it was made on.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "the sound output could not be started";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(trace, device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(engine::Trace* trace, void* device, void* context)
    : AudioDevice(trace), device_(device), context_(context) {
    // The pool may end up smaller than `kMaxVoices`, or even empty; then FreeVoice returns null
    // and OnPlay stays silent.
    for (int i = 0; i < kMaxVoices; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;  // the card has fewer voices
        voices_.push_back(Voice{s});
    }
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (auto& v : voices_) {
        alSourceStop(v.source);
        // A buffer still attached to a source cannot be deleted, so every voice lets go before the
        // buffers are removed below.
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudioDevice::OnClipAdded(const engine::AudioClip& clip) {
    // A clip under a known name replaces the old one. The old buffer goes first, so an empty clip
    // or a failed upload leaves the name without sound.
    if (auto it = buffers_.find(clip.name); it != buffers_.end()) {
        // A buffer in use cannot be deleted: the voices playing the old clip let it go first.
        for (auto& v : voices_) {
            ALint b = 0;
            alGetSourcei(v.source, AL_BUFFER, &b);
            if (static_cast<ALuint>(b) == it->second) Release(v);
        }
        alDeleteBuffers(1, &it->second);
        buffers_.erase(it);
    }
    if (clip.samples.empty()) return;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: 1000 samples of 16 bits make 2000.
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(clip.samples[0])), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return;
    }
    buffers_[clip.name] = buffer;
}

// Free voices have owner 0, so an id of 0 would match one of them; a real source needs another id.
OpenAlAudioDevice::Voice* OpenAlAudioDevice::VoiceOf(engine::AudioSourceId id) {
    for (auto& v : voices_)
        if (v.owner == id) return &v;
    return nullptr;
}

const OpenAlAudioDevice::Voice* OpenAlAudioDevice::VoiceOf(engine::AudioSourceId id) const {
    for (auto& v : voices_)
        if (v.owner == id) return &v;
    return nullptr;
}

// The order matters: a source accepts a change of buffer only when it is not playing or paused.
void OpenAlAudioDevice::Release(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.owner = 0;
    v.held = false;
}

// Takes the first voice that is unowned or has finished, else cuts off the oldest one that does
// not loop. With a loop started at 5 and single sounds at 7 and 9, the one at 7 gives way.
OpenAlAudioDevice::Voice* OpenAlAudioDevice::FreeVoice() {
    Voice* oldest = nullptr;
    for (auto& v : voices_) {
        if (v.owner == 0) return &v;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A paused voice still counts as in use, so a pause does not cost a sound its place.
        if (state != AL_PLAYING && state != AL_PAUSED) {
            Release(v);
            return &v;
        }
        if (!v.loop && (!oldest || v.startedAt < oldest->startedAt)) oldest = &v;
    }
    if (oldest) Release(*oldest);
    return oldest;  // null when every voice holds a looping sound: the new sound is not heard
}

void OpenAlAudioDevice::Apply(Voice& v, const engine::AudioSourceState& s) {
    alSourcef(v.source, AL_GAIN, std::clamp(HeardVolume(s), 0.0f, 1.0f));
    // OpenAL accepts only a pitch above 0, so 0 or a negative value becomes 0.05.
    alSourcef(v.source, AL_PITCH, std::clamp(s.pitch, 0.05f, 4.0f));
    alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    v.loop = s.loop;
}

void OpenAlAudioDevice::OnSourceChanged(engine::AudioSourceId id, const engine::AudioSourceState& s) {
    // A source without a voice needs nothing here: OnPlay applies the full state when it starts.
    if (Voice* v = VoiceOf(id)) Apply(*v, s);
}

void OpenAlAudioDevice::OnPlay(engine::AudioSourceId id, const engine::AudioSourceState& s) {
    auto buffer = buffers_.find(s.clip);
    if (buffer == buffers_.end()) return;  // no such clip: nothing to hear
    // A source that already has a voice gets it again, so playing twice restarts the sound instead
    // of layering it.
    Voice* v = VoiceOf(id);
    if (!v) v = FreeVoice();
    if (!v) return;
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer->second));
    v->owner = id;
    v->held = false;
    // A running number of plays, not a time; FreeVoice compares it to find the oldest.
    v->startedAt = ++plays_;
    Apply(*v, s);
    alSourceRewind(v->source);
    alSourcePlay(v->source);
}

void OpenAlAudioDevice::OnStop(engine::AudioSourceId id) {
    if (Voice* v = VoiceOf(id)) Release(*v);
}

bool OpenAlAudioDevice::OnIsPlaying(engine::AudioSourceId id, const engine::AudioSourceState&) const {
    const Voice* v = VoiceOf(id);
    if (!v) return false;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // Paused counts as playing, so a pause is not taken for the end of a sound. A finished voice
    // gives false even while it still has its owner.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlAudioDevice::OnPausedChanged(bool paused) {
    for (auto& v : voices_) {
        if (v.owner == 0) continue;
        if (paused) {
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // Finished voices are passed over, or resuming would play them again. A second pause
            // in a row finds the voices paused and leaves their `held` mark alone.
            if (state != AL_PLAYING) continue;
            alSourcePause(v.source);
            v.held = true;
        } else if (v.held) {
            alSourcePlay(v.source);  // a paused source goes on from where it was
            v.held = false;
        }
    }
}

bool OpenAlAudioDevice::IsHeld(engine::AudioSourceId id) const {
    const Voice* v = VoiceOf(id);
    return v && v->held;
}

}  // namespace platform
