// Tells the player, once in a run, that their progress cannot be saved: as soon as a write to the
// data directory has failed, or the preference file could not be read (the store then runs in
// memory and never writes), the notice panel is shown over every scene for `showSeconds` or until
// the next press of the pointer, whichever comes first; a line goes to stderr and the trace gets
// "save_notice_shown". The game goes on as before. The notice takes no taps of its own: its images
// let the pointer through, so the press that closes it also reaches whatever lies under it.
// One notice lives for the whole run (it survives scene loads; later copies remove themselves).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SaveFailureNotice : public engine::ComponentOf<SaveFailureNotice> {
public:
    engine::Handle<engine::GameObject> panel;  // shown while the notice is up
    float showSeconds = 6;

    void OnCreate() override;
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    bool IsShowing() const { return state_ == State::Showing; }
    bool WasShown() const { return state_ != State::Waiting; }

private:
    enum class State { Waiting, Showing, Done };
    void Show(const char* reason, const std::string& error);
    void Hide();

    State state_ = State::Waiting;
    float left_ = 0;
};

}  // namespace game
