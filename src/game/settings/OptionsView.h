// The options panel: a pair of toggles for each of sound effects, theme songs and vibration (only
// the one showing the current state is visible, so pressing it flips the option), a close button,
// and the events that tell the options manager of a flip. The panel opens and shuts by scaling,
// also while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class OptionsView : public engine::ComponentOf<OptionsView> {
public:
    static constexpr float kOpenDuration = 0.25f;
    static constexpr float kCloseDuration = 0.15f;

    OptionsView() = default;
    // Copies the configured references, not the subscribers.
    OptionsView(const OptionsView& o);

    // Raised with the new state when the player flips an option.
    engine::Event<bool> OnSoundFxChanged;
    engine::Event<bool> OnThemeSongChanged;
    engine::Event<bool> OnHapticsChanged;

    engine::Handle<engine::GameObject> optionsPanel;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Image> soundFxEnabled_Image;
    engine::Handle<engine::Image> soundFxDisabled_Image;
    engine::Handle<engine::Button> soundFxEnabled_Toggle;
    engine::Handle<engine::Button> soundFxDisabled_Toggle;
    engine::Handle<engine::Image> themeSongEnabled_Image;
    engine::Handle<engine::Image> themeSongDisabled_Image;
    engine::Handle<engine::Button> themeSongEnabled_Toggle;
    engine::Handle<engine::Button> themeSongDisabled_Toggle;
    engine::Handle<engine::Image> hapticsEnabled_Image;
    engine::Handle<engine::Image> hapticsDisabled_Image;
    engine::Handle<engine::Button> hapticsEnabled_Toggle;
    engine::Handle<engine::Button> hapticsDisabled_Toggle;

    void OnCreate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void OpenOptionsPanel();
    void CloseOptionsPanel();
    // Shows the enabled image and toggle exactly when `isEnabled`, the disabled pair otherwise.
    void SetSoundFx(bool isEnabled);
    void SetThemeSong(bool isEnabled);
    void SetHaptics(bool isEnabled);

private:
    void Invoke_OnSoundFxChanged(bool isEnabled) { OnSoundFxChanged.Raise(isEnabled); }
    void Invoke_OnThemeSongChanged(bool isEnabled) { OnThemeSongChanged.Raise(isEnabled); }
    void Invoke_OnHapticsChanged(bool isEnabled) { OnHapticsChanged.Raise(isEnabled); }

    void SoundFxEnabled_OnClick();
    void SoundFxDisabled_OnClick();
    void ThemeSongEnabled_OnClick();
    void ThemeSongDisabled_OnClick();
    void HapticsEnabled_OnClick();
    void HapticsDisabled_OnClick();

    void ScalePanel(float to, float duration);
    static void Show(engine::Handle<engine::Image>& image, engine::Handle<engine::Button>& toggle, bool shown);
};

}  // namespace game
