// The CPU half of the renderer: walks a runtime's scenes and fills this frame's batches — the
// sky behind a world, the world's draw list of meshes (by mesh, with their matrices, tints and
// overlays) and its particles, the bars and world-space canvases over it, and the screen interface
// on top. Needs no GL, so tests and the benchmark run it alone.
#pragma once

#include "engine/graphics/SpriteLibrary.h"
#include "render/FontAtlas.h"
#include "render/RenderStyle.h"
#include "render/SpritePainter.h"
#include "render/UiBatch.h"
#include "render/UiPainter.h"
#include "render/View.h"
#include "render/WorldBatch.h"
#include "render/WorldPainter.h"

namespace engine {
class Runtime;
}

namespace render {

class FrameBuilder {
public:
    FrameBuilder(FontAtlas& font, const engine::SpriteLibrary& sprites, const RenderStyle& style);

    // A frame of `width` x `height` framebuffer pixels.
    void Build(engine::Runtime& runtime, int width, int height);

    const View& LastView() const { return view_; }
    const Mat4& ViewProjection() const { return world_.ViewProjection(); }
    const UiBatch& Background() const { return background_; }
    const WorldBatch& World() const { return worldBatch_; }
    const UiBatch& Ui() const { return ui_; }
    const WorldPainter::Stats& WorldStats() const { return world_.LastStats(); }
    size_t ElementsPainted() const { return interface_.ElementsPainted(); }
    const RenderStyle& Style() const { return *style_; }

private:
    const RenderStyle* style_;
    SpritePainter sprites_;
    UiPainter interface_;
    WorldPainter world_;
    View view_;
    UiBatch background_, ui_;
    WorldBatch worldBatch_;
};

}  // namespace render
