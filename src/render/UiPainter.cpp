// Interface painting (see UiPainter.h).
#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace render {
namespace {
// Walks the interface's object trees depth first and appends what each element shows to a UiBatch.
// PaintScreen and PaintWorldCanvas choose the roots and the Placement to start from; Walk then
// hands down a Frame holding the accumulated pose, fade and interactability, and sends each
// enabled component to PaintImage, PaintSlider or PaintText. Frames are copied on the way down, so
// siblings do not affect each other. PaintScreen sets the element count back to zero, and both
// entry points add to it.
engine::Color Faded(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
engine::Color Shaded(engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// The matrix stores its columns one after another; Walk uses columns 0 and 1 as the local x and y
// axes and column 3 as the origin.
engine::Vec3 Column(const Mat4& m, int c) { return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; }

// A turn about z alone leaves x and y at 0 and stays in the screen's plane, while a half turn
// about y gives y = 1. The threshold absorbs rounding.
bool TurnedOutOfPlane(engine::Quat q) { return std::abs(q.x) > 1e-5f || std::abs(q.y) > 1e-5f; }
}  // namespace

engine::CanvasScale UiPainter::ScreenScale(engine::Runtime& rt) {
    engine::Vec2 reference = engine::CanvasScale::kReferenceResolution;
    for (engine::Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (auto& r : scene->Roots()) {
            if (!r->ActiveSelf() || !engine::UiTree::IsScreenRoot(*r)) continue;
            if (const engine::Canvas* c = r->GetComponent<engine::Canvas>()) {
                reference = c->referenceResolution;
                // Leaves both loops at once, so the first canvas found decides, whatever its
                // sorting order. If none is found, the default reference resolution stands.
                goto found;
            }
        }
found:
    engine::Screen& s = rt.screen();
    return engine::CanvasScale::For({static_cast<float>(s.width), static_cast<float>(s.height)}, reference);
}

void UiPainter::PaintScreen(UiBatch& batch, engine::Runtime& rt, const engine::CanvasScale& scale) {
    painted_ = 0;
    roots_.clear();
    for (engine::Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (auto& r : scene->Roots()) {
            if (!r->ActiveSelf() || !engine::UiTree::IsScreenRoot(*r)) continue;
            const engine::Canvas* c = r->GetComponent<engine::Canvas>();
            // A screen root without a canvas sorts as order 0, above canvases with negative
            // orders.
            roots_.push_back({r.get(), c ? c->sortingOrder : 0});
        }
    // By sorting order, keeping scene order among equals (an insertion sort: no scratch storage).
    for (size_t i = 1; i < roots_.size(); ++i)
        for (size_t k = i; k > 0 && roots_[k - 1].order > roots_[k].order; --k) std::swap(roots_[k - 1], roots_[k]);
    Placement base;
    base.factor = scale.factor;
    // Walk keeps this distance just for turned elements and their descendants, and sets it to 0
    // for the rest.
    base.distance = style_->perspectiveDistance;
    Frame top;
    for (const Root& r : roots_) Walk(batch, *r.object, top, base);
}

void UiPainter::PaintWorldCanvas(UiBatch& batch, engine::GameObject& root, const Mat4& viewProjection,
                                 float viewportWidth, float viewportHeight) {
    Placement base;
    base.world = true;
    base.viewProjection = &viewProjection;
    base.viewportWidth = viewportWidth;
    base.viewportHeight = viewportHeight;
    // The canvas sits where its transform puts it in the world: start from its parent's pose.
    Frame top;
    if (engine::Transform* p = root.transform().Parent())
        top.world = Mat4::Pose(p->Position(), p->Rotation(), p->LossyScale());
    // Walk applies the root's own local pose, so the starting frame must stop at its parent or
    // that pose would count twice.
    Walk(batch, root, top, base);
}

void UiPainter::Walk(UiBatch& batch, engine::GameObject& o, const Frame& parent, const Placement& base) {
    if (!o.ActiveSelf()) return;
    Frame f = parent;
    const engine::Transform& t = o.transform();
    f.world = parent.world * Mat4::Pose(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    // A turned element becomes the perspective centre for itself and everything below it, until a
    // descendant turned in its own right replaces it. A flat label on a flipping card therefore
    // shares the card's centre.
    if (!base.world && TurnedOutOfPlane(t.LocalRotation())) {
        f.turned = true;
        f.center = Column(f.world, 3);
    }
    // Groups are gathered before anything is painted, so a group also fades its own object,
    // whatever the component order. Nested fades multiply (0.5 inside 0.5 gives 0.25), and one
    // non-interactable group switches off everything below it.
    for (const auto& c : o.Components()) {
        auto* g = dynamic_cast<const engine::CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        f.alpha *= g->alpha;
        f.interactable = f.interactable && g->interactable;
    }
    // An element that is too faint or has no rect draws nothing itself, but its children are still
    // walked.
    if (f.alpha > 0.002f && o.rect()) {
        Placement at = base;
        at.origin = Column(f.world, 3);
        at.axisX = Column(f.world, 0);
        at.axisY = Column(f.world, 1);
        if (!base.world) {
            at.center = f.turned ? f.center : at.origin;
            if (!f.turned) at.distance = 0;
        }
        float ppu = at.PixelsPerUnit();
        // One pixel expressed in local units: at 2 pixels per unit the soft edge is 0.5 units
        // wide.
        float softness = 1.0f / ppu;
        bool drew = false;
        for (const auto& c : o.Components()) {
            if (!c->enabled()) continue;
            if (auto* img = dynamic_cast<const engine::Image*>(c.get())) {
                PaintImage(batch, o, *img, at, softness, f);
                drew = true;
            } else if (auto* s = dynamic_cast<const engine::Slider*>(c.get())) {
                PaintSlider(batch, o, *s, at, softness, f.alpha);
                drew = true;
            } else if (auto* tx = dynamic_cast<const engine::Text*>(c.get())) {
                PaintText(batch, o, *tx, at, ppu, f.alpha);
                drew = true;
            }
        }
        // Adds one per element, however many of its components were handled.
        painted_ += drew;
    }
    for (const auto& child : o.Children()) Walk(batch, *child, f, base);
}

void UiPainter::PaintImage(UiBatch& batch, const engine::GameObject& o, const engine::Image& img,
                           const Placement& at, float softness, const Frame& frame) {
    engine::Rect r = o.rect()->LocalRect();
    engine::Color color = Faded(img.color, frame.alpha);
    if (const auto* button = o.GetComponent<engine::Button>()) {
        // Disabled takes precedence over pressed, and a non-interactable group above the button
        // disables its look even when the button's own flag is set.
        if (!button->interactable || !frame.interactable) color = color.Tinted(style_->disabledTint);
        else if (button->IsPressed()) color = Shaded(color, style_->pressedShade);
    }
    // Tested before the shadow, so an invisible image without a border casts none. With a border
    // the work goes on, since the frame may still show.
    if (color.a <= 0.002f && img.borderWidth <= 0) return;
    float radius = std::min(img.cornerRadius, std::min(r.width, r.height) * 0.5f);
    // Added first so that it lies under the image. It takes the whole rectangle even when the fill
    // is partial, and its edge is at least one pixel soft.
    if (img.shadow) {
        UiBatch::Box s;
        float blur = style_->shadowBlur;
        s.rect = {r.x + style_->shadowOffset.x, r.y + style_->shadowOffset.y, r.width, r.height};
        s.radius = radius;
        s.fill = s.fillTop = Faded(style_->shadowColor, frame.alpha);
        s.softness = std::max(blur, softness);
        batch.AddBox(at, s);
    }
    UiBatch::Box b;
    b.rect = r;
    b.radius = radius;
    b.fill = b.fillTop = color;
    b.border = Faded(img.borderColor, frame.alpha);
    b.borderWidth = img.borderWidth;
    b.softness = softness;
    if (!img.sprite.empty()) {
        if (sprites_->Paint(batch, at, img.sprite, r, color, softness)) {
            if (img.borderWidth > 0) {
                // The border goes over the sprite as a box whose fill has the border's colour at
                // alpha 0, so the sprite shows through and the two colours differ in alpha alone.
                b.fill = b.fillTop = {b.border.r, b.border.g, b.border.b, 0};
                batch.AddBox(at, b);
            }
            return;
        }
        // Execution carries on below, so the element still appears as a plain box with its colour
        // and fill method.
        ReportMissingSprite(o, img.sprite);
    }
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    using M = engine::Image::FillMethod;
    switch (img.fillMethod) {
        case M::None: batch.AddBox(at, b); break;
        // The fill is a clip, not a smaller box, so the corners keep their shape: a 200 wide image
        // at 0.25 shows its left 50 units. At 0 the clip is empty and AddBox adds nothing.
        case M::Horizontal: batch.AddBox(at, b, {r.x, r.y, r.width * fill, r.height}); break;
        case M::Vertical: batch.AddBox(at, b, {r.x, r.y, r.width, r.height * fill}); break;
        case M::Radial: batch.AddRadialBox(at, b, fill); break;
    }
}

void UiPainter::PaintSlider(UiBatch& batch, const engine::GameObject& o, const engine::Slider& s,
                            const Placement& at, float softness, float alpha) {
    engine::Rect r = o.rect()->LocalRect();
    const auto* img = o.GetComponent<engine::Image>();
    float radius = img ? img->cornerRadius : r.height * 0.5f;
    radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    if (!img) {  // its own track, unless an image on the element already draws one
        UiBatch::Box track;
        track.rect = r;
        track.radius = radius;
        track.fill = track.fillTop = Faded(s.backgroundColor, alpha);
        track.softness = softness;
        batch.AddBox(at, track);
    }
    float value = std::clamp(s.NormalizedValue(), 0.0f, 1.0f);
    if (value <= 0) return;
    // The fill: a pill inset in the track that grows from the left; while narrower than it is tall it
    // is a clipped round end, so it rises smoothly from nothing.
    float inset = std::min(r.height * 0.12f, 8.0f);
    engine::Rect inner{r.x + inset, r.y + inset, r.width - inset * 2, r.height - inset * 2};
    if (inner.width <= 0 || inner.height <= 0) return;
    float innerRadius = std::max(radius - inset, 0.0f);
    float width = inner.width * value;
    UiBatch::Box fill;
    fill.radius = innerRadius;
    fill.softness = softness;
    engine::Color c = Faded(s.fillColor, alpha);
    fill.fill = Shaded(c, 0.9f);
    // Brightened by 8 percent for the top of the gradient and capped at 1, so that the blend
    // starts from a valid colour.
    fill.fillTop = {std::min(1.0f, c.r * 1.08f), std::min(1.0f, c.g * 1.08f), std::min(1.0f, c.b * 1.08f), c.a};
    // The box is at least as wide as its two round ends, and the clip cuts it to the true width. A
    // 200 by 40 slider without an image has an inner radius of 15.2; at value 0.1 the box is 30.4
    // wide, clipped to 19.04.
    float least = std::min(innerRadius * 2, inner.width);
    fill.rect = {inner.x, inner.y, std::max(width, least), inner.height};
    batch.AddBox(at, fill, {inner.x, inner.y, width, inner.height});
    // A soft shine along the top of the fill.
    UiBatch::Box shine = fill;
    shine.rect = {inner.x + innerRadius * 0.5f, inner.y + inner.height * 0.55f,
                  std::max(fill.rect.width - innerRadius, 0.0f), inner.height * 0.3f};
    shine.radius = shine.rect.height * 0.5f;
    shine.fill = shine.fillTop = {1, 1, 1, 0.28f * alpha};
    shine.borderWidth = 0;
    // Clipped to the same width as the fill, so the shine cannot run past the fill's cut end while
    // the value is small.
    if (shine.rect.width > 0) batch.AddBox(at, shine, {inner.x, inner.y, width, inner.height});
}

void UiPainter::PaintText(UiBatch& batch, const engine::GameObject& o, const engine::Text& t, const Placement& at,
                          float ppu, float alpha) {
    if (t.text.empty() || t.fontSize <= 0 || !font_->IsLoaded()) return;
    engine::Color color = Faded(t.color, alpha);
    if (color.a <= 0.002f) return;
    FontFace face = t.bold ? FontFace::Bold : FontFace::Regular;
    // Replaces the contents of glyphs_, which all texts share, so the glyphs must go into the
    // batch before the next text is laid out.
    layout_.Layout(t.text, face, t.fontSize, t.align, o.rect()->LocalRect(), glyphs_);
    // Half a screen pixel of the distance field, at this size on the screen.
    float screenEm = t.fontSize * ppu;
    // Inversely proportional to the size on screen: twice as large a text gets half the softness,
    // within the two limits. The max keeps tiny sizes from dividing by almost nothing.
    float softness = std::clamp(0.5f * FontAtlas::kValuesPerTexel * FontAtlas::kBakeSize / std::max(screenEm, 1.0f) * 1.2f,
                                0.01f, 0.3f);
    for (const auto& g : glyphs_) batch.AddGlyph(at, g.quad, g.uv, color, softness);
}

void UiPainter::ReportMissingSprite(const engine::GameObject& o, const std::string& sprite) {
    // The insert fails for a name already in the set, so each missing name is printed once per
    // painter, even when several elements use it.
    if (!reported_.insert(sprite).second) return;
    std::cerr << "kingsroll: " << o.Path() << ": no sprite named \"" << sprite
              << "\" (assets/sprites); drawn as a plain image\n";
}

}  // namespace render
