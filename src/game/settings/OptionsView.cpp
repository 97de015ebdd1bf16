/*
 * Shows each option as two image and toggle pairs and turns presses into events. A press swaps the
 * pairs through the matching setter and then raises the event with the new state; the setters
 * alone raise nothing, so stored states can be loaded through them without an echo. Opening and
 * closing only scale the panel object, which stays active throughout.
 */
#include "game/settings/OptionsView.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"

namespace game {

// The events are missing from this list on purpose of the copy rule: a copy starts with empty ones
// and hooks up its own buttons in OnCreate. A handle added to the class must be added here too, or
// copies would lose it.
OptionsView::OptionsView(const OptionsView& o)
    : ComponentOf(o),
      optionsPanel(o.optionsPanel),
      closeButton(o.closeButton),
      soundFxEnabled_Image(o.soundFxEnabled_Image),
      soundFxDisabled_Image(o.soundFxDisabled_Image),
      soundFxEnabled_Toggle(o.soundFxEnabled_Toggle),
      soundFxDisabled_Toggle(o.soundFxDisabled_Toggle),
      themeSongEnabled_Image(o.themeSongEnabled_Image),
      themeSongDisabled_Image(o.themeSongDisabled_Image),
      themeSongEnabled_Toggle(o.themeSongEnabled_Toggle),
      themeSongDisabled_Toggle(o.themeSongDisabled_Toggle),
      hapticsEnabled_Image(o.hapticsEnabled_Image),
      hapticsDisabled_Image(o.hapticsDisabled_Image),
      hapticsEnabled_Toggle(o.hapticsEnabled_Toggle),
      hapticsDisabled_Toggle(o.hapticsDisabled_Toggle) {}

// The panel starts at scale 0, so it is shut until OpenOptionsPanel runs. Buttons that are not
// configured are skipped.
void OptionsView::OnCreate() {
    if (optionsPanel) optionsPanel->transform().SetLocalScale({0, 0, 0});
    auto click = [this](engine::Handle<engine::Button>& button, void (OptionsView::*handler)()) {
        if (button) button->onClick.Subscribe(this, handler);
    };
    click(closeButton, &OptionsView::CloseOptionsPanel);
    click(soundFxEnabled_Toggle, &OptionsView::SoundFxEnabled_OnClick);
    click(soundFxDisabled_Toggle, &OptionsView::SoundFxDisabled_OnClick);
    click(themeSongEnabled_Toggle, &OptionsView::ThemeSongEnabled_OnClick);
    click(themeSongDisabled_Toggle, &OptionsView::ThemeSongDisabled_OnClick);
    click(hapticsEnabled_Toggle, &OptionsView::HapticsEnabled_OnClick);
    click(hapticsDisabled_Toggle, &OptionsView::HapticsDisabled_OnClick);
}

// The kill must come before the new scale is started, as it is given the whole panel object and
// would otherwise stop that one too.
void OptionsView::ScalePanel(float to, float duration) {
    if (!optionsPanel) return;
    auto& tweens = runtime().tweens();
    // One scale at a time: a close pressed while the panel is still opening wins.
    tweens.Kill(*optionsPanel);
    // The panel also opens and shuts over a paused battle.
    tweens.Scale(optionsPanel->transform(), {to, to, to}, duration).SetRunsWhilePaused();
}

void OptionsView::OpenOptionsPanel() { ScalePanel(1, kOpenDuration); }
void OptionsView::CloseOptionsPanel() { ScalePanel(0, kCloseDuration); }

// Image and toggle are checked separately, so a pair with only one of them configured still works.
void OptionsView::Show(engine::Handle<engine::Image>& image, engine::Handle<engine::Button>& toggle, bool shown) {
    if (image) image->gameObject().SetActive(shown);
    if (toggle) toggle->gameObject().SetActive(shown);
}

// Both pairs are set on each call, so the result does not depend on what was visible before: true
// shows the enabled pair and hides the disabled one.
void OptionsView::SetSoundFx(bool on) {
    Show(soundFxEnabled_Image, soundFxEnabled_Toggle, on);
    Show(soundFxDisabled_Image, soundFxDisabled_Toggle, !on);
}

void OptionsView::SetThemeSong(bool on) {
    Show(themeSongEnabled_Image, themeSongEnabled_Toggle, on);
    Show(themeSongDisabled_Image, themeSongDisabled_Toggle, !on);
}

void OptionsView::SetHaptics(bool on) {
    Show(hapticsEnabled_Image, hapticsEnabled_Toggle, on);
    Show(hapticsDisabled_Image, hapticsDisabled_Toggle, !on);
}

// This toggle is visible only while the option is on, so a press means off. The view changes
// before the event is raised, so subscribers find the panel already showing the new state.
void OptionsView::SoundFxEnabled_OnClick() {
    SetSoundFx(false);
    Invoke_OnSoundFxChanged(false);
}
void OptionsView::SoundFxDisabled_OnClick() {
    SetSoundFx(true);
    Invoke_OnSoundFxChanged(true);
}
void OptionsView::ThemeSongEnabled_OnClick() {
    SetThemeSong(false);
    Invoke_OnThemeSongChanged(false);
}
void OptionsView::ThemeSongDisabled_OnClick() {
    SetThemeSong(true);
    Invoke_OnThemeSongChanged(true);
}
void OptionsView::HapticsEnabled_OnClick() {
    SetHaptics(false);
    Invoke_OnHapticsChanged(false);
}
void OptionsView::HapticsDisabled_OnClick() {
    SetHaptics(true);
    Invoke_OnHapticsChanged(true);
}

void OptionsView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(optionsPanel);
    map.Remap(closeButton);
    // The loops go over pointers because remapping copies of the handles would leave the members
    // unchanged.
    for (auto* h : {&soundFxEnabled_Image, &soundFxDisabled_Image, &themeSongEnabled_Image, &themeSongDisabled_Image,
                    &hapticsEnabled_Image, &hapticsDisabled_Image})
        map.Remap(*h);
    for (auto* h : {&soundFxEnabled_Toggle, &soundFxDisabled_Toggle, &themeSongEnabled_Toggle, &themeSongDisabled_Toggle,
                    &hapticsEnabled_Toggle, &hapticsDisabled_Toggle})
        map.Remap(*h);
}

}  // namespace game
