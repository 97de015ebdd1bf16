// Building a frame's batches (see FrameBuilder.h).
#include "render/FrameBuilder.h"

#include "engine/core/Runtime.h"

namespace render {

FrameBuilder::FrameBuilder(FontAtlas& font, const engine::SpriteLibrary& sprites, const RenderStyle& style)
    : style_(&style), sprites_(sprites), interface_(font, sprites_, style), world_(style) {}

void FrameBuilder::Build(engine::Runtime& rt, int width, int height) {
    background_.Clear();
    ui_.Clear();
    worldBatch_.Clear();
    float w = static_cast<float>(width > 0 ? width : 1), h = static_cast<float>(height > 0 ? height : 1);
    view_ = View::FromMainCamera(rt);
    world_.Paint(rt, view_, w, h, worldBatch_, ui_, interface_);
    if (!worldBatch_.Empty()) {
        // The sky: the camera's colour at the horizon rising to the style's zenith.
        UiBatch::Box sky;
        sky.rect = {0, 0, w, h};
        sky.fill = view_.background;
        sky.fillTop = style_->skyTop;
        background_.AddBox(Placement{}, sky);
    }
    interface_.PaintScreen(ui_, rt, interface_.ScreenScale(rt));
}

}  // namespace render
