// Draws the sprites of the sprite library into an image's rectangle. Round parts and rectangles
// become antialiased distance-tested boxes; ellipses, blobs and polygons are tessellated once per
// sprite (in the unit square) and stretched to the rectangle; lines are thick strips with round
// joints.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/graphics/SpriteLibrary.h"
#include "render/UiBatch.h"

namespace render {

class SpritePainter {
public:
    explicit SpritePainter(const engine::SpriteLibrary& library) : library_(&library) {}

    // False when the library has no such sprite (nothing is drawn then).
    bool Paint(UiBatch& batch, const Placement& at, const std::string& sprite, engine::Rect rect, engine::Color tint,
               float softness);

private:
    struct Cached {
        // Per part: the range of its triangles in `triangles` (flat parts only).
        std::vector<std::pair<size_t, size_t>> ranges;
        std::vector<engine::Vec2> triangles;  // unit square
    };
    const Cached& Prepare(const engine::SpriteRecipe& recipe);
    void PaintLine(UiBatch& batch, const Placement& at, const engine::SpritePart& part, engine::Rect rect,
                   engine::Color color, float softness);

    const engine::SpriteLibrary* library_;
    std::unordered_map<const engine::SpriteRecipe*, Cached> cache_;
    std::vector<engine::Vec2> scratch_;
};

}  // namespace render
