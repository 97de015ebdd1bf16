// Tells the player, once in a run for each, that their progress cannot be saved and that some of
// it could not be read. The first comes up as soon as a write to the data directory has failed, or
// the preference file could not be read (the store then runs in memory and never writes); the
// second when the preference file was broken and set aside (the store keeps what it could read of
// it). The notice panel is shown over every scene with the text for its case for `showSeconds` or
// until the next press of the pointer, whichever comes first; a line goes to stderr and the trace
// gets "save_notice_shown" with the reason. A notice due while the other is up comes after it. The
// game goes on as before. The notice takes no taps of its own: its images let the pointer through,
// so the press that closes it also reaches whatever lies under it.
// One notice lives for the whole run (it survives scene loads; later copies remove themselves).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SaveFailureNotice : public engine::ComponentOf<SaveFailureNotice> {
public:
    engine::Handle<engine::GameObject> panel;  // shown while the notice is up
    // The panel's texts: the one for the case shown is active, the other not.
    engine::Handle<engine::GameObject> cannotSaveText;
    engine::Handle<engine::GameObject> cannotReadText;
    float showSeconds = 6;

    void OnCreate() override;
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    bool IsShowing() const { return showing_; }
    bool WasShown() const { return toldCannotSave_ || toldCannotRead_; }

private:
    enum class Case { CannotSave, CannotRead };
    void Show(Case shown, const char* reason, const std::string& error);
    void Hide();

    bool showing_ = false;
    bool toldCannotSave_ = false;
    bool toldCannotRead_ = false;
    float left_ = 0;
};

}  // namespace game
