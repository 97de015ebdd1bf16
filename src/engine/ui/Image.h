// An interface image: a colour, an optional sprite (by name; sprites are drawn in code), a fill
// amount for bars, and whether it catches the pointer.
#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Image : public ComponentOf<Image> {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };
    Color color{1, 1, 1, 1};
    std::string sprite;
    float fillAmount = 1.0f;  // 0..1; write it through SetFillAmount to keep it in range
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;
    float cornerRadius = 0;
    float borderWidth = 0;
    Color borderColor{0, 0, 0, 0};
    bool shadow = false;

    // Clamps to 0..1, as the health bars rely on (below 0 gives 0, above 1 gives 1).
    void SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    float FillAmount() const { return fillAmount; }
};

}  // namespace engine
