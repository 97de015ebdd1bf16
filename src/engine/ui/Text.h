// An interface text label.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Text : public ComponentOf<Text> {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 48;
    Color color{0.1f, 0.1f, 0.1f, 1};
    Align align = Align::Center;
    bool bold = false;
    // Off by default, unlike an Image's, so a label does not catch the pointer unless it is asked
    // to.
    bool raycastTarget = false;
};

}  // namespace engine
