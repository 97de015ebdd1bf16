// An interface image: a colour, an optional sprite (by name; sprites are drawn in code), a fill
// amount for bars, and whether it catches the pointer.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Image : public ComponentOf<Image> {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };
    Color color{1, 1, 1, 1};
    std::string sprite;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;
    float cornerRadius = 0;
    float borderWidth = 0;
    Color borderColor{0, 0, 0, 0};
    bool shadow = false;
};

}  // namespace engine
