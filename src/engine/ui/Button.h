// An interface button: a press and release on it is a click.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Button : public ComponentOf<Button> {
public:
    Button() = default;
    Button(const Button& o) : ComponentOf(o), interactable(o.interactable) {}
    bool interactable = true;
    Event<> onClick;
    // Clicks the button as a finger would (used by the pointer layer and by scripts).
    void Click() {
        if (interactable && IsActiveAndEnabled()) onClick.Raise();
    }
};

}  // namespace engine
