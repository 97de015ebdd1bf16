#include "game/settings/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/settings/OptionsManager.h"

namespace game {

AudioManager* AudioManager::Instance = nullptr;

AudioManager::AudioManager(const AudioManager& o) : ComponentOf(o), mixerGroup(o.mixerGroup), sounds(o.sounds) {
    for (auto& s : sounds) s.source = nullptr;
}

void AudioManager::OnCreate() {
    if (Instance && Instance != this) {
        runtime().Destroy(gameObject());
        return;
    }
    Instance = this;
    runtime().SurviveLoads(gameObject());
    for (auto& s : sounds) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.SetLabel(std::string(engine::EnumName(s.soundType)));
        source.SetClip(s.clip);
        source.SetVolume(s.volume);
        source.SetPitch(s.pitch);
        source.SetLoop(s.loop);
        s.mixerGroup = mixerGroup;
        source.SetOutputGroup(s.mixerGroup);
        s.source = &source;
    }
}

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Sound* AudioManager::Find(SoundType soundType) {
    for (auto& s : sounds)
        if (s.soundType == soundType) return s.source ? &s : nullptr;
    return nullptr;
}

void AudioManager::SetRandomSpread(Sound& s) {
    // Volume first, then pitch: the order in which the random numbers are drawn.
    engine::Random& random = runtime().random();
    float a = random.Range(-s.volumeVariance / 2, s.volumeVariance / 2);
    s.source->SetVolume(s.volume * (1 + a));
    float b = random.Range(-s.pitchVariance / 2, s.pitchVariance / 2);
    s.source->SetPitch(s.pitch * (1 + b));
}

void AudioManager::Play_SoundFx(SoundType soundType) {
    if (OptionsManager::Instance && !OptionsManager::Instance->IsSoundFxEnabled()) return;
    Sound* s = Find(soundType);
    if (!s) return;
    SetRandomSpread(*s);
    s->source->Play();
}

void AudioManager::Play_ThemeSong(SoundType soundType) {
    Sound* s = Find(soundType);
    if (!s) return;
    SetRandomSpread(*s);
    // The song starts muted while theme songs are off, and audible while they are on, also when an
    // earlier scene left it muted. Set before the start, so the song is never heard for a moment.
    bool off = OptionsManager::Instance && !OptionsManager::Instance->IsThemeSongEnabled();
    s->source->SetMute(off);
    s->source->Play();
}

void AudioManager::Stop(SoundType soundType) {
    if (Sound* s = Find(soundType)) s->source->Stop();
}

void AudioManager::MuteThemeSong(SoundType soundType) {
    if (Sound* s = Find(soundType)) s->source->SetMute(true);
}

void AudioManager::UnMuteThemeSong(SoundType soundType) {
    if (Sound* s = Find(soundType)) s->source->SetMute(false);
}

}  // namespace game
