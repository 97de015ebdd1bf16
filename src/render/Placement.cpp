// The pixel scale of a placement (see Placement.h).
#include "render/Placement.h"

#include <algorithm>
#include <cmath>

namespace render {

// Projects the local origin and one unit step along each axis, divides by w, and returns the
// longer step in pixels, held at 1e-6 or more.
float Placement::PixelsPerUnit() const {
    Out a = Project(0, 0), bx = Project(1, 0), by = Project(0, 1);
    auto px = [](Out o) { return engine::Vec2{o.x / (std::abs(o.w) > 1e-6f ? o.w : 1e-6f), o.y / (std::abs(o.w) > 1e-6f ? o.w : 1e-6f)}; };
    engine::Vec2 pa = px(a);
    float sx = (px(bx) - pa).Length(), sy = (px(by) - pa).Length();
    float s = std::max(sx, sy);
    return s > 1e-6f ? s : 1e-6f;
}

}  // namespace render
