// The three options (sound effects, theme songs, vibration): loaded from the preference store when
// a scene that has options is created, stored at once whenever the player flips one, and the
// current scene's theme song muted or unmuted with its option. Stored as 0 for on and -1 for off;
// any other value reads as off, and an absent "ThemeSong" reads as off.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/settings/OptionsView.h"

namespace game {

class OptionsManager : public engine::ComponentOf<OptionsManager> {
public:
    // The options manager of the latest scene that called Init; null while none is alive.
    static OptionsManager* Instance;

    engine::Handle<OptionsView> optionsView;  // configured
    engine::Handle<engine::Button> optionsBtn;  // opens the panel; configured
    bool isSoundFxEnabled = true;
    bool isThemeSongEnabled = true;
    bool isHapticEnabled = true;

    // Becomes Instance and applies the stored options (called at the creation of the scene's main
    // component, before any first frame).
    void Init();
    bool IsSoundFxEnabled() const { return isSoundFxEnabled; }
    bool IsThemeSongEnabled() const { return isThemeSongEnabled; }
    bool IsHapticEnabled() const { return isHapticEnabled; }
    void OpenOptionsPanel();
    void CloseOptionsPanel();

    void OnFirstFrame() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static constexpr const char* soundFx_key = "SoundFx";
    static constexpr const char* themeSong_key = "ThemeSong";
    static constexpr const char* haptics_key = "Haptics";
    static constexpr int kOn = 0;
    static constexpr int kOff = -1;

    void SetInitialSettings();
    void OptionsBtn_OnClick();
    void OptionsView_OnSoundFxChanged(bool isEnabled);
    void OptionsView_OnThemeSongChanged(bool isEnabled);
    void OptionsView_OnHapticsChanged(bool isEnabled);
};

}  // namespace game
