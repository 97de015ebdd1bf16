/*
 * Keeps the option flags in step with the preference store and the panel. Init reads the store
 * into the flags and pushes them to the view; from the first frame on the flow is reversed, and
 * the view's events update a flag and write it back. Sound and vibration code reads the flags at
 * the time of each request, so a flip needs no further notice there.
 */
#include "game/settings/OptionsManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/Loader.h"
#include "game/settings/AudioManager.h"

namespace game {

OptionsManager* OptionsManager::Instance = nullptr;

void OptionsManager::Init() {
    // The latest caller replaces an earlier instance, unlike the audio and haptic managers, which
    // keep the first.
    Instance = this;
    SetInitialSettings();
}

// The view's setters raise no change events, so loading does not write the values back to the
// store.
void OptionsManager::SetInitialSettings() {
    engine::Preferences& prefs = runtime().prefs();
    isSoundFxEnabled = prefs.GetInt(soundFx_key, kOn) == kOn;
    if (optionsView) optionsView->SetSoundFx(isSoundFxEnabled);
    isThemeSongEnabled = prefs.GetInt(themeSong_key, kOff) == kOn;
    if (optionsView) optionsView->SetThemeSong(isThemeSongEnabled);
    isHapticEnabled = prefs.GetInt(haptics_key, kOn) == kOn;
    if (optionsView) optionsView->SetHaptics(isHapticEnabled);
}

void OptionsManager::OpenOptionsPanel() {
    if (optionsView) optionsView->OpenOptionsPanel();
}

void OptionsManager::CloseOptionsPanel() {
    if (optionsView) optionsView->CloseOptionsPanel();
}

void OptionsManager::OnFirstFrame() {
    if (optionsBtn) optionsBtn->onClick.Subscribe(this, &OptionsManager::OptionsBtn_OnClick);
    if (optionsView) {
        optionsView->OnSoundFxChanged.Subscribe(this, &OptionsManager::OptionsView_OnSoundFxChanged);
        optionsView->OnThemeSongChanged.Subscribe(this, &OptionsManager::OptionsView_OnThemeSongChanged);
        optionsView->OnHapticsChanged.Subscribe(this, &OptionsManager::OptionsView_OnHapticsChanged);
    }
}

void OptionsManager::OnDestroy() {
    // If another scene's manager has already called Init, the pointer is no longer this one's to
    // clear.
    if (Instance == this) Instance = nullptr;
}

void OptionsManager::OptionsBtn_OnClick() { OpenOptionsPanel(); }

void OptionsManager::OptionsView_OnSoundFxChanged(bool isEnabled) {
    isSoundFxEnabled = isEnabled;
    runtime().prefs().SetInt(soundFx_key, isEnabled ? kOn : kOff);
}

void OptionsManager::OptionsView_OnThemeSongChanged(bool isEnabled) {
    isThemeSongEnabled = isEnabled;
    runtime().prefs().SetInt(themeSong_key, isEnabled ? kOn : kOff);
    // The song of the scene the player is in: the battle's there, the menu's everywhere else.
    SoundType song = Loader::IsBattleScene() ? SoundType::BATTLE_THEME : SoundType::THEME_SONG;
    // A playing song has to be changed at once. Only its mute changes, so it runs on silently and
    // needs no restart when switched back on.
    if (AudioManager* audio = AudioManager::Instance) {
        if (isEnabled) audio->UnMuteThemeSong(song);
        else audio->MuteThemeSong(song);
    }
}

void OptionsManager::OptionsView_OnHapticsChanged(bool isEnabled) {
    isHapticEnabled = isEnabled;
    runtime().prefs().SetInt(haptics_key, isEnabled ? kOn : kOff);
}

void OptionsManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(optionsView);
    map.Remap(optionsBtn);
}

}  // namespace game
