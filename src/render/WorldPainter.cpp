// World painting (see WorldPainter.h).
#include "render/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/graphics/BillboardBar.h"
#include "engine/graphics/GroundShadow.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Shape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"
#include "render/UiPainter.h"
#include "render/UiVertex.h"

namespace render {
namespace {
using engine::Vec3;

// Turns the scenes' object trees into a WorldBatch, and their bars and world canvases into
// interface vertices. Paint prepares the camera values and culling planes; Walk then composes each
// object's matrix, turns meshes and shapes into pending instances, writes shadows at once and only
// notes emitters and overlays. Group sorts the instances by mesh, and particles and depth-sorted
// overlays follow. Instances and groups are replaced in the batch, while shadows, particles and
// interface vertices are appended, so a caller wanting a fresh frame clears both batches first.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
engine::Color Faded(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A slot map that grew past this is rebuilt (meshes come and go over a long game).
constexpr size_t kMaxSlots = 1 << 14;
// Ground shadows lie this far over the ground (the backend also pulls them towards the eye), and a
// blob whose object sinks this deep below the ground has faded out.
constexpr float kShadowLift = 0.03f;
constexpr float kShadowSinkDepth = 1.5f;
// The least half-axis of a blob (a thin projectile seen end on still casts a speck).
constexpr float kShadowLeastHalfAxis = 0.04f;
}  // namespace

// Gives this matrix times the local translation, rotation and scale, so a point is scaled first,
// then turned, moved and taken through the parent. The rotation formula expects a quaternion of
// unit length.
WorldPainter::Affine WorldPainter::Affine::Then(Vec3 t, engine::Quat q, Vec3 s) const {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // The local pose's 3 x 3 part: its rotation's columns scaled by its scale.
    const float a00 = (1 - 2 * (yy + zz)) * s.x, a01 = (2 * (xy - wz)) * s.y, a02 = (2 * (xz + wy)) * s.z;
    const float a10 = (2 * (xy + wz)) * s.x, a11 = (1 - 2 * (xx + zz)) * s.y, a12 = (2 * (yz - wx)) * s.z;
    const float a20 = (2 * (xz - wy)) * s.x, a21 = (2 * (yz + wx)) * s.y, a22 = (1 - 2 * (xx + yy)) * s.z;
    Affine r;
    for (int row = 0; row < 3; ++row) {
        const float p0 = m[row * 4], p1 = m[row * 4 + 1], p2 = m[row * 4 + 2], p3 = m[row * 4 + 3];
        float* o = r.m + row * 4;
        o[0] = p0 * a00 + p1 * a10 + p2 * a20;
        o[1] = p0 * a01 + p1 * a11 + p2 * a21;
        o[2] = p0 * a02 + p1 * a12 + p2 * a22;
        // The bottom row is implied as 0 0 0 1, so the parent's own translation enters this column
        // alone.
        o[3] = p0 * t.x + p1 * t.y + p2 * t.z + p3;
    }
    return r;
}

WorldPainter::Kind WorldPainter::KindOf(const engine::Component& c) {
    const std::type_info& type = typeid(c);
    // A small cache indexed by the type's address, without its low bits. Two types that share an
    // entry overwrite each other, which costs a new lookup but not a wrong answer, because the
    // stored address is compared first.
    auto& cached = kinds_[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % kinds_.size()];
    if (cached.first == &type) return cached.second;
    Kind k = Kind::Other;
    // Compares exact types, so a class derived from one of these counts as Other. Walk's
    // static_casts rely on the answer.
    if (type == typeid(engine::MeshRenderer)) k = Kind::MeshRenderer;
    else if (type == typeid(engine::Shape)) k = Kind::Shape;
    else if (type == typeid(engine::GroundShadow)) k = Kind::Shadow;
    else if (type == typeid(engine::ParticleEmitter)) k = Kind::Particles;
    else if (type == typeid(engine::BillboardBar)) k = Kind::Bar;
    else if (type == typeid(engine::Canvas)) k = Kind::Canvas;
    cached = {&type, k};
    return k;
}

void WorldPainter::Paint(engine::Runtime& rt, const View& view, float vw, float vh, WorldBatch& world, UiBatch& ui,
                         UiPainter& uiPainter) {
    stats_ = {};
    overlays_.clear();
    emitters_.clear();
    pending_.clear();
    pendingGroup_.clear();
    groups_.clear();
    ++frame_;
    viewportWidth_ = vw;
    viewportHeight_ = vh;
    // A viewport of no height gets an aspect of 1 instead of a division by zero.
    viewProjection_ = view.ViewProjection(vh > 0 ? vw / vh : 1);
    // Pixels covered by one world unit at distance 1. Dividing by 360 turns degrees into half the
    // angle in radians: a 1080 high viewport with a 90 degree view gives 540.
    focal_ = vh * 0.5f / std::tan(view.fieldOfView * 3.14159265f / 360.0f);
    cameraRight_ = view.rotation * Vec3{1, 0, 0};
    cameraUp_ = view.rotation * Vec3{0, 1, 0};
    // The view's six sides from the rows of the view-projection (clip space x, y, z in -w..w).
    const float* m = viewProjection_.m;
    // The matrix is stored by columns, so a row takes every fourth element.
    auto row = [&](int r) { return Vec4{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto plane = [](Vec4 a, Vec4 b, float sign) {
        Vec4 p{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w};
        // Scaled to a unit normal, so that the plane test yields a distance in world units that
        // can be compared with a radius. Points inside the view give values of 0 or more.
        float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        return l > 0 ? Vec4{p.x / l, p.y / l, p.z / l, p.w / l} : p;
    };
    planes_ = {plane(r3, r0, 1), plane(r3, r0, -1), plane(r3, r1, 1),
               plane(r3, r1, -1), plane(r3, r2, 1), plane(r3, r2, -1)};

    // The table's entries are indices into slots_, so both are emptied together. This happens
    // before the walk, as groups are found through the slots during it.
    if (slots_.size() > kMaxSlots) {
        slotTable_.clear();
        slots_.clear();
    }
    if (circle_.size() != static_cast<size_t>(style_->particleSides)) {
        circle_.clear();
        // Starts at step 1 and ends on the full turn, which is (1, 0) again; AddParticles begins
        // its fan there, so the last point closes the circle.
        for (int k = 1; k <= style_->particleSides; ++k) {
            float a = 6.2831853f * k / style_->particleSides;
            circle_.push_back({std::cos(a), std::sin(a)});
        }
    }
    // The sun's direction, kept pointing down so that every blob meets the ground.
    Vec3 light = style_->lightDirection.Normalized();
    // Also bounds how far a blob can slide: at most 5 units sideways for each unit of height. A
    // light pointing straight up becomes one pointing straight down.
    if (light.y > -0.2f) light = Vec3{light.x, -0.2f, light.z}.Normalized();
    towardsGround_ = light;
    // AddShadow writes through this pointer, which is set just for the duration of the walk.
    shadows_ = &world.shadows;
    Affine identity;
    for (engine::Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (auto& root : scene->Roots())
            if (!engine::UiTree::IsScreenRoot(*root)) Walk(*root, identity);
    shadows_ = nullptr;
    // Needs the final count of each group, so both scenes must have been walked.
    Group(world);
    for (const engine::ParticleEmitter* e : emitters_) AddParticles(*e, world);

    // Far to near, so a nearer unit's bar covers a farther one's.
    std::sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.depth > b.depth; });
    for (const Overlay& o : overlays_) {
        // An overlay without a bar is a world canvas.
        if (o.bar) PaintBar(*o.bar, *o.object, ui);
        else uiPainter.PaintWorldCanvas(ui, *o.object, viewProjection_, vw, vh);
    }
    stats_.overlays = overlays_.size();
}

void WorldPainter::Walk(engine::GameObject& o, const Affine& parent) {
    // An inactive object hides its whole subtree.
    if (!o.ActiveSelf()) return;
    const engine::Transform& t = o.transform();
    const Affine w = parent.Then(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    for (const auto& c : o.Components()) {
        if (!c->enabled()) continue;
        switch (KindOf(*c)) {
            case Kind::MeshRenderer: {
                const auto& r = static_cast<const engine::MeshRenderer&>(*c);
                if (r.visible && r.mesh) {
                    if (Add(*r.mesh, w, r.tint, r.overlay)) ++stats_.meshes;
                    else ++stats_.culled;
                }
                break;
            }
            case Kind::Shape: {
                const auto& s = static_cast<const engine::Shape&>(*c);
                if (s.visible) AddShape(s, w);
                break;
            }
            case Kind::Shadow: {
                const auto& s = static_cast<const engine::GroundShadow&>(*c);
                if (s.visible && s.opacity > 0) AddShadow(s, w);
                break;
            }
            // Kept for after the walk. No matrix is stored along with the emitter, because
            // particle positions are used as world positions.
            case Kind::Particles: emitters_.push_back(static_cast<const engine::ParticleEmitter*>(c.get())); break;
            case Kind::Bar: {
                const auto* b = static_cast<const engine::BillboardBar*>(c.get());
                // The clip-space w serves as the depth: it grows with the distance in front of the
                // camera. The offset is added along the world's axes, so the bar does not swing
                // round as its object turns.
                if (b->visible) overlays_.push_back({viewProjection_.Transform(w.Origin() + b->offset).w, &o, b});
                break;
            }
            case Kind::Canvas:
                if (static_cast<const engine::Canvas&>(*c).renderMode == engine::Canvas::RenderMode::WorldSpace) {
                    overlays_.push_back({viewProjection_.Transform(w.Origin()).w, &o, nullptr});
                    return;  // its subtree is interface, painted with the overlays
                }
                break;
            case Kind::Other: break;
        }
    }
    for (const auto& child : o.Children()) Walk(*child, w);
}

bool WorldPainter::Add(const engine::Mesh& mesh, const Affine& w, engine::Color tint, engine::Color overlay) {
    const float* m = w.m;
    // Columns of the matrix's 3 x 3 part: the object's axes in the world.
    Vec3 ax{m[0], m[4], m[8]}, ay{m[1], m[5], m[9]}, az{m[2], m[6], m[10]};
    // The signed volume of the three axes: 0 means the object is squashed flat and is left out,
    // and a negative value means it is mirrored, as with a scale of (-1, 1, 1).
    float det = Vec3::Dot(ax, Vec3::Cross(ay, az));
    if (det == 0 || mesh.Vertices().empty()) return false;
    // The bounds' sphere against the view's sides.
    Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    Vec3 centre = w.Point((lo + hi) * 0.5f);
    float stretch = std::sqrt(std::max({Vec3::Dot(ax, ax), Vec3::Dot(ay, ay), Vec3::Dot(az, az)}));
    // Half the bounds' diagonal times the longest axis: a unit cube scaled by (1, 2, 1) gets 0.866
    // * 2, about 1.73.
    float radius = (hi - lo).Length() * 0.5f * stretch;
    for (const Vec4& p : planes_)
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;

    // Mirrored instances need a group of their own because their triangles wind the other way, so
    // the lowest bit of the key tells them apart: mesh 7 uses keys 14 and 15.
    Slot& slot = SlotOf(mesh.Id() * 2 + (det < 0 ? 1 : 0));
    // A slot outlives the frame, but its group number counts only while its stamp equals the
    // current frame. The first instance of a mesh in a frame opens a group, without the slots
    // having to be reset.
    if (slot.frame != frame_) {
        slot.frame = frame_;
        slot.group = static_cast<std::uint32_t>(groups_.size());
        groups_.push_back({&mesh, 0, 0, det < 0});
    }
    ++groups_[slot.group].count;
    // Runs in step with pending_: entry i names the group of instance i, so the two must grow
    // together.
    pendingGroup_.push_back(slot.group);
    MeshInstance& i = pending_.emplace_back();
    std::copy(m, m + 12, i.rows);
    i.tint = tint;
    i.overlay = overlay;
    return true;
}

// Finds or creates the slot of a key by open addressing with linear probing. Key 0 marks an empty
// entry, so a caller must not pass it.
WorldPainter::Slot& WorldPainter::SlotOf(std::uint64_t key) {
    // Free entries are what end the probing loops. A table of 256 takes 128 slots, and the next
    // call doubles it to 512.
    if (slotTable_.size() < (slots_.size() + 1) * 2) {  // keep it at most half full
        std::vector<SlotEntry> old = std::move(slotTable_);
        slotTable_.assign(std::max<size_t>(256, old.size() * 2), SlotEntry{});
        for (const SlotEntry& e : old)
            if (e.key) {
                // Masking with the size minus one works because the size is a power of two: it
                // starts at 256 and doubles. Entries are placed afresh, since the mask has
                // changed, but their slot numbers stay valid.
                size_t i = (e.key * 0x9E3779B97F4A7C15ull >> 32) & (slotTable_.size() - 1);
                while (slotTable_[i].key) i = (i + 1) & (slotTable_.size() - 1);
                slotTable_[i] = e;
            }
    }
    size_t i = (key * 0x9E3779B97F4A7C15ull >> 32) & (slotTable_.size() - 1);
    while (slotTable_[i].key && slotTable_[i].key != key) i = (i + 1) & (slotTable_.size() - 1);
    if (!slotTable_[i].key) {
        slotTable_[i] = {key, static_cast<std::uint32_t>(slots_.size())};
        slots_.emplace_back();
    }
    return slots_[slotTable_[i].slot];
}

const engine::Mesh& WorldPainter::UnitPrimitive(const engine::Shape& s) {
    int sides = std::clamp(s.segments, 3, 32);
    // The side count means nothing for these kinds, so a fixed one lets them share a mesh whatever
    // their segments say.
    if (s.kind == engine::Shape::Kind::Box || s.kind == engine::Shape::Kind::Plane) sides = 3;
    // Sides stay below 64 and flat shading takes the lowest bit, so different combinations get
    // different keys: kind 2 with 16 sides, flat shaded, gives (128 + 16) * 2 + 1 = 289.
    int key = (static_cast<int>(s.kind) * 64 + sides) * 2 + (s.flatShading ? 1 : 0);
    auto& mesh = primitives_[key];
    if (!mesh) {
        engine::Shape unit;
        unit.kind = s.kind;
        unit.segments = sides;
        unit.flatShading = s.flatShading;
        // White, with the size left at its default: colour and size come from each instance, so
        // one mesh serves shapes of any colour and size.
        unit.color = {1, 1, 1, 1};
        mesh = engine::Mesh::FromShapes({unit});
    }
    return *mesh;
}

void WorldPainter::AddShape(const engine::Shape& s, const Affine& objectWorld) {
    // The shape's own offset, rotation and size act as one more child pose under the object.
    Affine w = objectWorld.Then(s.offset, engine::Quat::Euler(s.rotation), s.size);
    if (Add(UnitPrimitive(s), w, s.color, {1, 1, 1, 0})) ++stats_.shapes;
    else ++stats_.culled;
}

void WorldPainter::AddShadow(const engine::GroundShadow& s, const Affine& w) {
    const float* m = w.m;
    const Vec3 ax{m[0], m[4], m[8]}, ay{m[1], m[5], m[9]}, az{m[2], m[6], m[10]};
    const Vec3 origin = w.Origin();
    // Sinking below the ground (rising out of it), the blob fades in over the last stretch; high
    // above it, the blob spreads and fades.
    float fade = origin.y < 0 ? 1 + origin.y / kShadowSinkDepth : 1;
    const float above = std::max(origin.y, 0.0f);
    // Falls in a straight line to a quarter at the fade height and stays there. Below the ground
    // the other factor acts: at -0.75 it is 0.5, at -1.5 it is 0.
    fade *= std::max(0.25f, 1 - 0.75f * above / style_->groundShadowFadeHeight);
    const float alpha = style_->groundShadowColor.a * std::min(s.opacity, 1.0f) * fade;
    // About one step of an 8-bit alpha, so such a blob would hardly show.
    if (alpha <= 0.004f) return;
    // The caster: the point `height` over the object's origin (in the object's own up, scaled).
    const float lift = std::max(origin.y + s.height * ay.Length(), 0.0f);
    // Follows the light from the caster down to height 0. With light (0.6, -0.8, 0) and a lift of
    // 2 the path is 2.5 long, so the blob lands 1.5 further along x.
    Vec3 at = Vec3{origin.x, lift, origin.z} + towardsGround_ * (lift / -towardsGround_.y);
    at.y = kShadowLift;
    // The ellipse's half-axes: the object's x and z axes laid flat.
    const float spread = 1 + above * 0.06f;
    auto flat = [&](Vec3 axis, float half) {
        Vec3 f{axis.x, 0, axis.z};
        float length = f.Length();
        float want = std::max(length * half * spread, kShadowLeastHalfAxis);
        // An axis pointing straight up has no direction on the ground and yields zero, which the
        // lines after the two calls replace.
        return length > 1e-6f ? f * (want / length) : Vec3{};
    };
    Vec3 ex = flat(ax, s.size.x * 0.5f), ez = flat(az, s.size.y * 0.5f);
    // The missing half-axis is laid across the other one at the least width, so an upright thin
    // object still gets an ellipse with some area.
    if (ex == Vec3{}) ex = Vec3::Cross(Vec3::Up(), ez).Normalized() * kShadowLeastHalfAxis;
    if (ez == Vec3{}) ez = Vec3::Cross(ex, Vec3::Up()).Normalized() * kShadowLeastHalfAxis;
    // No corner lies further from the centre than the two half-axes laid end to end, so a blob is
    // dropped only when its whole quad is outside one of the planes.
    const float radius = ex.Length() + ez.Length();
    for (const Vec4& p : planes_)
        if (p.x * at.x + p.y * at.y + p.z * at.z + p.w < -radius) {
            ++stats_.culled;
            return;
        }
    const engine::Color tone = style_->groundShadowColor;
    const std::uint32_t color = PackColor({tone.r, tone.g, tone.b, alpha});
    auto corner = [&](float u, float v) {
        Vec3 p = at + ex * u + ez * v;
        shadows_->push_back({p.x, p.y, p.z, u, v, color});
    };
    // Two triangles sharing the diagonal from (-1, -1) to (1, 1), written out in full because
    // shadows have no index list.
    corner(-1, -1);
    corner(1, -1);
    corner(1, 1);
    corner(-1, -1);
    corner(1, 1);
    corner(-1, 1);
    ++stats_.shadows;
}

void WorldPainter::Group(WorldBatch& world) {
    // Counting sort of the instances by group: each group's instances stay in walk order.
    cursor_.resize(groups_.size());
    std::uint32_t first = 0;
    for (size_t g = 0; g < groups_.size(); ++g) {
        // Running totals: counts of 2, 3 and 1 give starts of 0, 2 and 5. The cursor begins at the
        // start and moves on with each instance placed, while first must keep its value for
        // drawing.
        groups_[g].first = first;
        cursor_[g] = first;
        first += groups_[g].count;
    }
    world.instances.resize(pending_.size());
    for (size_t i = 0; i < pending_.size(); ++i) world.instances[cursor_[pendingGroup_[i]]++] = pending_[i];
    world.groups.assign(groups_.begin(), groups_.end());
}

void WorldPainter::AddParticles(const engine::ParticleEmitter& e, WorldBatch& world) {
    for (const auto& p : e.Particles()) {
        // Capped so that a particle past its lifetime keeps the end colour instead of overshooting
        // it.
        float t = std::min(engine::ParticleEmitter::Age01(p), 1.0f);
        std::uint32_t color = PackColor(Lerp(e.startColor, e.endColor, t));
        float r = p.size * 0.5f;
        // Half the size along the camera's own axes, so the disc faces the viewer however the
        // camera is turned.
        const Vec3 right = cameraRight_ * r, up = cameraUp_ * r;
        Vec3 prev = p.position + right;
        for (engine::Vec2 corner : circle_) {
            Vec3 next = p.position + right * corner.x + up * corner.y;
            // One triangle per side from the centre to two neighbouring rim points; six sides make
            // 18 vertices.
            world.transparent.push_back({p.position.x, p.position.y, p.position.z, color});
            world.transparent.push_back({prev.x, prev.y, prev.z, color});
            world.transparent.push_back({next.x, next.y, next.z, color});
            prev = next;
        }
        ++stats_.particles;
    }
}

void WorldPainter::PaintBar(const engine::BillboardBar& bar, engine::GameObject& o, UiBatch& ui) {
    const float alpha = std::clamp(bar.alpha, 0.0f, 1.0f);
    if (alpha <= 0) return;
    Vec3 at = o.transform().Position() + bar.offset;
    Vec4 c = viewProjection_.Transform(at);
    // Must come before the divisions by w, which would blow up near 0 and mirror the bar for
    // points behind the camera.
    if (c.w <= 1e-3f) return;  // behind the camera
    // From -1..1 to pixels: 0.5 on a 1920 wide viewport gives 1440.
    float px = (c.x / c.w + 1) * 0.5f * viewportWidth_;
    float py = (c.y / c.w + 1) * 0.5f * viewportHeight_;
    // With a focal value of 540 and a distance of 10, one unit covers 54 pixels.
    float scale = focal_ / c.w;  // pixels per world unit at the bar's distance
    float w = bar.size.x * scale, h = bar.size.y * scale;
    if (w < 0.5f || h < 0.5f) return;
    Placement screen;  // framebuffer pixels
    UiBatch::Box back;
    back.rect = {px - w * 0.5f, py - h * 0.5f, w, h};
    back.radius = h * 0.5f;
    back.borderWidth = bar.borderWidth * scale;
    back.fill = back.fillTop = Faded(bar.backgroundColor, alpha);
    back.border = Faded(bar.borderColor, alpha);
    back.softness = 1;
    ui.AddBox(screen, back);
    float inset = back.borderWidth;
    UiBatch::Box front = back;
    // A border thicker than half the bar leaves a negative size here, and AddBox then adds
    // nothing.
    front.rect = {back.rect.x + inset, back.rect.y + inset, w - inset * 2, h - inset * 2};
    front.radius = std::max(back.radius - inset, 0.0f);
    front.borderWidth = 0;
    float fill = std::clamp(bar.fillAmount, 0.0f, 1.0f);
    // The trailing fill (what a hit just took away) shows behind the main one.
    float effect = std::clamp(bar.effectAmount, 0.0f, 1.0f);
    // Drawn between the background and the main fill. With a fill of 0.4 and an effect of 0.7, the
    // stretch from 0.4 to 0.7 stays visible. It comes before the test for an empty fill, so a bar
    // that has just run out still shows its trail.
    if (bar.effectVisible && effect > fill) {
        UiBatch::Box trail = front;
        trail.fill = trail.fillTop = Faded(bar.effectColor, alpha);
        ui.AddBox(screen, trail, {front.rect.x, front.rect.y, front.rect.width * effect, front.rect.height});
    }
    if (fill <= 0) return;
    front.fill = Faded(bar.fillColor, alpha);
    front.fillTop = {std::min(1.0f, bar.fillColor.r * 1.15f), std::min(1.0f, bar.fillColor.g * 1.15f),
                     std::min(1.0f, bar.fillColor.b * 1.15f), bar.fillColor.a * alpha};
    // Clips the full inner box instead of narrowing it, so the left end stays round and the right
    // end is a straight cut until the bar is full.
    ui.AddBox(screen, front, {front.rect.x, front.rect.y, front.rect.width * fill, front.rect.height});
}

}  // namespace render
