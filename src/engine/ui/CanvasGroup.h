// Fades a whole interface subtree and can make it ignore the pointer.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
