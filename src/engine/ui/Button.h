// An interface button: a press and a release on it is a click. The pointer layer finds the button
// of a press by walking up from the topmost element under the finger, so a button's own image, or
// any raycast-target child of it, catches the press.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Button : public ComponentOf<Button> {
public:
    Button() = default;
    Button(const Button& o) : ComponentOf(o), interactable(o.interactable) {}
    bool interactable = true;
    Event<> onClick;

    // Interactable itself, and no canvas group above it turns interaction off.
    bool IsInteractable() const { return interactable && UiTree::IsInteractable(gameObject()); }
    // Held down by the pointer right now (the renderer may draw it pressed).
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

    // Clicks the button as a finger would (used by the pointer layer and by scripts).
    void Click() {
        if (IsInteractable() && IsActiveAndEnabled()) onClick.Raise();
    }

private:
    bool pressed_ = false;
};

}  // namespace engine
