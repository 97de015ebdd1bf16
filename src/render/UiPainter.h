// Paints the interface into the interface batch: the screen-space canvases in the interface tree's
// drawing order (sorting order, then the active scene's roots before the surviving ones; parents
// before children), and world-space canvases through the camera. Each element draws its image
// (shadow, fill or sprite, border), its slider and its text, faded by the canvas groups above it,
// posed by its full 3-D transform.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScale.h"
#include "render/FontAtlas.h"
#include "render/Mat4.h"
#include "render/RenderStyle.h"
#include "render/SpritePainter.h"
#include "render/TextLayout.h"
#include "render/UiBatch.h"

namespace engine {
class Runtime;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace render {

class UiPainter {
public:
    UiPainter(FontAtlas& font, SpritePainter& sprites, const RenderStyle& style)
        : font_(&font), sprites_(&sprites), style_(&style), layout_(font) {}

    // The screen's scale for the interface: that of the first screen-space canvas.
    engine::CanvasScale ScreenScale(engine::Runtime& runtime);
    // Every screen-space interface root of the runtime.
    void PaintScreen(UiBatch& batch, engine::Runtime& runtime, const engine::CanvasScale& scale);
    // One world-space canvas (its root object and what lies under it).
    void PaintWorldCanvas(UiBatch& batch, engine::GameObject& root, const Mat4& viewProjection, float viewportWidth,
                          float viewportHeight);

    size_t ElementsPainted() const { return painted_; }

private:
    struct Root {
        engine::GameObject* object;
        int order;
    };
    struct Frame {
        Mat4 world;              // local space to canvas units (or world)
        engine::Vec3 center;     // perspective centre: the nearest element turned out of the screen's plane
        bool turned = false;
        float alpha = 1;
        bool interactable = true;
    };
    void Walk(UiBatch& batch, engine::GameObject& object, const Frame& parent, const Placement& base);
    void PaintImage(UiBatch& batch, const engine::GameObject& object, const engine::Image& image,
                    const Placement& at, float softness, const Frame& frame);
    void PaintSlider(UiBatch& batch, const engine::GameObject& object, const engine::Slider& slider,
                     const Placement& at, float softness, float alpha);
    void PaintText(UiBatch& batch, const engine::GameObject& object, const engine::Text& text, const Placement& at,
                   float pixelsPerUnit, float alpha);
    void ReportMissingSprite(const engine::GameObject& object, const std::string& sprite);

    FontAtlas* font_;
    SpritePainter* sprites_;
    const RenderStyle* style_;
    TextLayout layout_;
    std::vector<TextLayout::PlacedGlyph> glyphs_;
    std::vector<Root> roots_;
    std::unordered_set<std::string> reported_;
    size_t painted_ = 0;
};

}  // namespace render
