// One vertex of the interface batch. Every interface shape is drawn by one shader: rounded
// rectangles with borders and soft shadows are a signed-distance test of the fragment's local
// position, text samples the glyph atlas, and flat polygons are plain colour.
//
// The position is homogeneous: (x * w, y * w, w) with x, y in framebuffer pixels, so elements turned
// in 3-D (a card flipping) get perspective-correct local coordinates.
#pragma once

#include <cstdint>

#include "engine/math/Vec.h"

namespace render {

enum class UiMode : std::uint8_t { Shape = 0, Text = 1, Flat = 2 };

struct UiVertex {
    float x, y, w;
    float u, v;                // Shape: local position from the rectangle's centre; Text: atlas coordinates
    std::uint32_t color;       // RGBA8
    std::uint32_t border;      // RGBA8, Shape only
    float halfW, halfH;        // Shape: half the rectangle's size
    float radius, borderWidth; // Shape: corner radius and border width
    float softness;            // Shape: local units over which the edge fades; Text: edge width in atlas values
    float mode;                // UiMode
};

inline std::uint32_t PackColor(engine::Color c) {
    auto b = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
    };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

inline engine::Color UnpackColor(std::uint32_t p) {
    return {(p & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, ((p >> 16) & 255) / 255.0f, ((p >> 24) & 255) / 255.0f};
}

}  // namespace render
