// Outlines turned into triangles for flat shapes: ellipses, organic blobs (an ellipse whose edge
// wanders by a seeded amount, for islands and countries) and simple polygons of either winding.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace render {

struct Tessellate {
    // Points of an ellipse's or a blob's outline, counter-clockwise.
    static void EllipseOutline(engine::Vec2 center, engine::Vec2 radii, int segments, std::vector<engine::Vec2>& out);
    static void BlobOutline(engine::Vec2 center, engine::Vec2 radii, int segments, std::uint32_t seed, float wobble,
                            std::vector<engine::Vec2>& out);
    // Appends the triangles (three points each) of a simple polygon; false when it is degenerate.
    static bool Polygon(const std::vector<engine::Vec2>& outline, std::vector<engine::Vec2>& triangles);
    // Twice the signed area (positive: counter-clockwise).
    static float SignedArea2(const std::vector<engine::Vec2>& outline);
};

}  // namespace render
