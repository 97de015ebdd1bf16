// Whether the player is with the game: its window has the focus, its tab is shown. The platform
// says so (a headless run, or a run in fixed steps, stays focused); components hear of every
// change through `changed`, to hold the game while nobody watches it.
//
//   runtime.focus().changed.Subscribe(this, &PauseMenu::OnFocusChanged);
//   runtime.focus().Set(false);  // the platform: the window lost its focus
#pragma once

#include "engine/core/Event.h"

namespace engine {

class AppFocus {
public:
    bool Focused() const { return focused_; }
    // Raises `changed` with the new state when it differs from the old one.
    void Set(bool focused) {
        if (focused == focused_) return;
        focused_ = focused;
        changed.Raise(focused);
    }

    Event<bool> changed;

private:
    bool focused_ = true;
};

}  // namespace engine
