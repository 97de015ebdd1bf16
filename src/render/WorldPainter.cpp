// World painting (see WorldPainter.h).
#include "render/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/graphics/BillboardBar.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Shape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"
#include "render/PrimitiveMesh.h"
#include "render/UiPainter.h"
#include "render/UiVertex.h"

namespace render {
namespace {
using engine::Vec3;

Mat4 LocalPose(const engine::Transform& t) { return Mat4::Pose(t.LocalPosition(), t.LocalRotation(), t.LocalScale()); }

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void WorldPainter::Paint(engine::Runtime& rt, const View& view, float vw, float vh, WorldBatch& world, UiBatch& ui,
                         UiPainter& uiPainter) {
    stats_ = {};
    overlays_.clear();
    viewportWidth_ = vw;
    viewportHeight_ = vh;
    viewProjection_ = view.ViewProjection(vh > 0 ? vw / vh : 1);
    focal_ = vh * 0.5f / std::tan(view.fieldOfView * 3.14159265f / 360.0f);
    cameraRight_ = view.rotation * Vec3{1, 0, 0};
    cameraUp_ = view.rotation * Vec3{0, 1, 0};
    light_ = (-style_->lightDirection).Normalized();

    Mat4 identity;
    for (engine::Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (auto& root : scene->Roots())
            if (!engine::UiTree::IsScreenRoot(*root)) Walk(*root, identity, world);

    // Far to near, so a nearer unit's bar covers a farther one's.
    std::sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.depth > b.depth; });
    for (const Overlay& o : overlays_) {
        if (o.bar) PaintBar(*o.bar, *o.object, ui);
        else uiPainter.PaintWorldCanvas(ui, *o.object, viewProjection_, vw, vh);
    }
    stats_.overlays = overlays_.size();
}

void WorldPainter::Walk(engine::GameObject& o, const Mat4& parent, WorldBatch& world) {
    if (!o.ActiveSelf()) return;
    Mat4 m = parent * LocalPose(o.transform());
    for (const auto& c : o.Components()) {
        if (!c->enabled()) continue;
        if (auto* s = dynamic_cast<const engine::Shape*>(c.get())) {
            if (s->visible) AddShape(*s, m, world);
        } else if (auto* p = dynamic_cast<const engine::ParticleEmitter*>(c.get())) {
            AddParticles(*p, world);
        } else if (auto* b = dynamic_cast<const engine::BillboardBar*>(c.get())) {
            if (b->visible) {
                Vec3 at = m.TransformPoint({0, 0, 0}) + b->offset;
                overlays_.push_back({viewProjection_.Transform(at).w, &o, b});
            }
        } else if (auto* cv = dynamic_cast<const engine::Canvas*>(c.get())) {
            if (cv->renderMode == engine::Canvas::RenderMode::WorldSpace) {
                overlays_.push_back({viewProjection_.Transform(m.TransformPoint({0, 0, 0})).w, &o, nullptr});
                return;  // its subtree is interface, painted with the overlays
            }
        }
    }
    for (const auto& child : o.Children()) Walk(*child, m, world);
}

void WorldPainter::AddShape(const engine::Shape& s, const Mat4& objectWorld, WorldBatch& world) {
    Mat4 m = objectWorld * Mat4::Pose(s.offset, engine::Quat::Euler(s.rotation), s.size);
    // Behind the camera as a whole: skip it.
    float reach = std::max({std::abs(m.m[0]) + std::abs(m.m[4]) + std::abs(m.m[8]),
                            std::abs(m.m[1]) + std::abs(m.m[5]) + std::abs(m.m[9]),
                            std::abs(m.m[2]) + std::abs(m.m[6]) + std::abs(m.m[10])});
    if (viewProjection_.Transform(m.TransformPoint({0, 0, 0})).w < -reach) return;
    const std::vector<Vec3>& mesh = PrimitiveMesh::Get(s.kind, s.segments);
    const engine::Color base = s.color;
    const bool lit = s.flatShading;
    const std::uint32_t flat = PackColor(base);
    const float ambient = style_->ambient, diffuse = style_->diffuse;
    // A mirrored pose turns the triangles inside out: keep them facing out.
    Vec3 ax{m.m[0], m.m[1], m.m[2]}, ay{m.m[4], m.m[5], m.m[6]}, az{m.m[8], m.m[9], m.m[10]};
    bool mirrored = Vec3::Dot(Vec3::Cross(ax, ay), az) < 0;
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        Vec3 a = m.TransformPoint(mesh[i]), b = m.TransformPoint(mesh[i + 1]), c = m.TransformPoint(mesh[i + 2]);
        if (mirrored) std::swap(b, c);
        std::uint32_t color = flat;
        if (lit) {
            Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
            float l = ambient + diffuse * std::max(0.0f, Vec3::Dot(n, light_));
            color = PackColor({base.r * l, base.g * l, base.b * l, base.a});
        }
        world.opaque.push_back({a.x, a.y, a.z, color});
        world.opaque.push_back({b.x, b.y, b.z, color});
        world.opaque.push_back({c.x, c.y, c.z, color});
    }
    ++stats_.shapes;
}

void WorldPainter::AddParticles(const engine::ParticleEmitter& e, WorldBatch& world) {
    const int sides = style_->particleSides;
    const float kTurn = 6.2831853f;
    for (const auto& p : e.Particles()) {
        float t = std::min(engine::ParticleEmitter::Age01(p), 1.0f);
        std::uint32_t color = PackColor(Lerp(e.startColor, e.endColor, t));
        float r = p.size * 0.5f;
        Vec3 prev = p.position + cameraRight_ * r;
        for (int k = 1; k <= sides; ++k) {
            float a = kTurn * k / sides;
            Vec3 next = p.position + (cameraRight_ * std::cos(a) + cameraUp_ * std::sin(a)) * r;
            world.transparent.push_back({p.position.x, p.position.y, p.position.z, color});
            world.transparent.push_back({prev.x, prev.y, prev.z, color});
            world.transparent.push_back({next.x, next.y, next.z, color});
            prev = next;
        }
        ++stats_.particles;
    }
}

void WorldPainter::PaintBar(const engine::BillboardBar& bar, engine::GameObject& o, UiBatch& ui) {
    Vec3 at = o.transform().Position() + bar.offset;
    Vec4 c = viewProjection_.Transform(at);
    if (c.w <= 1e-3f) return;  // behind the camera
    float px = (c.x / c.w + 1) * 0.5f * viewportWidth_;
    float py = (c.y / c.w + 1) * 0.5f * viewportHeight_;
    float scale = focal_ / c.w;  // pixels per world unit at the bar's distance
    float w = bar.size.x * scale, h = bar.size.y * scale;
    if (w < 0.5f || h < 0.5f) return;
    Placement screen;  // framebuffer pixels
    UiBatch::Box back;
    back.rect = {px - w * 0.5f, py - h * 0.5f, w, h};
    back.radius = h * 0.5f;
    back.borderWidth = bar.borderWidth * scale;
    back.fill = back.fillTop = bar.backgroundColor;
    back.border = bar.borderColor;
    back.softness = 1;
    ui.AddBox(screen, back);
    float fill = std::clamp(bar.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    float inset = back.borderWidth;
    UiBatch::Box front = back;
    front.rect = {back.rect.x + inset, back.rect.y + inset, w - inset * 2, h - inset * 2};
    front.radius = std::max(back.radius - inset, 0.0f);
    front.borderWidth = 0;
    front.fill = bar.fillColor;
    front.fillTop = {std::min(1.0f, bar.fillColor.r * 1.15f), std::min(1.0f, bar.fillColor.g * 1.15f),
                     std::min(1.0f, bar.fillColor.b * 1.15f), bar.fillColor.a};
    ui.AddBox(screen, front, {front.rect.x, front.rect.y, front.rect.width * fill, front.rect.height});
}

}  // namespace render
