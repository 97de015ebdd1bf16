// Paints the world of the scenes' world objects (not the screen interface):
//  - every drawn MeshRenderer as an instance of its mesh (world matrix, tint, overlay) in the
//    frame's draw list, grouped by mesh; meshes whose bounds lie outside the camera's view are
//    left out. Shapes still found on objects are drawn as instances of the unit primitive of their
//    kind (scaled, turned and placed by the shape), tinted by their colour;
//  - every shown GroundShadow as a soft blob flat on the ground, where the look's light through
//    the point above its object meets the ground (blobs outside the view are left out);
//  - particles as small flakes facing the camera, built as world-space triangles;
//  - for drawing over the world afterwards, the billboard bars and world-space canvases, ordered
//    far to near.
// The walk knows the drawn components by their exact classes (MeshRenderer, Shape, GroundShadow,
// ParticleEmitter, BillboardBar, Canvas), looked up once per class, so objects carrying many game
// components cost little. A steady frame allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"
#include "render/Mat4.h"
#include "render/RenderStyle.h"
#include "render/UiBatch.h"
#include "render/View.h"
#include "render/WorldBatch.h"

namespace engine {
class Runtime;
class BillboardBar;
class GroundShadow;
class ParticleEmitter;
class Shape;
}  // namespace engine

namespace render {

class UiPainter;

class WorldPainter {
public:
    explicit WorldPainter(const RenderStyle& style) : style_(&style) {}

    struct Stats {
        size_t meshes = 0;    // mesh renderers drawn
        size_t shapes = 0;    // shapes drawn
        size_t culled = 0;    // mesh renderers, shapes and shadows outside the view
        size_t shadows = 0;   // ground shadows drawn
        size_t particles = 0, overlays = 0;
    };

    // Fills `world` with the scenes' solids and particles, then paints the bars and world-space
    // canvases into `ui` (before the screen interface is painted over them).
    void Paint(engine::Runtime& runtime, const View& view, float viewportWidth, float viewportHeight,
               WorldBatch& world, UiBatch& ui, UiPainter& uiPainter);
    const Stats& LastStats() const { return stats_; }
    const Mat4& ViewProjection() const { return viewProjection_; }

private:
    // Object to world space: the top three rows of an affine matrix, row-major.
    struct Affine {
        float m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
        engine::Vec3 Point(engine::Vec3 p) const {
            return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                    m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
        }
        engine::Vec3 Origin() const { return {m[3], m[7], m[11]}; }
        // This pose followed by a local one (position, rotation, scale) under it.
        Affine Then(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale) const;
    };
    enum class Kind : std::uint8_t { Other, MeshRenderer, Shape, Shadow, Particles, Bar, Canvas };
    struct Overlay {
        float depth;
        engine::GameObject* object;
        const engine::BillboardBar* bar;  // null: a world-space canvas rooted at `object`
    };
    struct Slot {
        std::uint64_t frame = 0;
        std::uint32_t group = 0;
    };

    Kind KindOf(const engine::Component& c);
    void Walk(engine::GameObject& object, const Affine& parent);
    // False when the mesh lies outside the view (or is flattened to nothing).
    bool Add(const engine::Mesh& mesh, const Affine& world, engine::Color tint, engine::Color overlay);
    void AddShape(const engine::Shape& shape, const Affine& objectWorld);
    void AddShadow(const engine::GroundShadow& shadow, const Affine& objectWorld);
    const engine::Mesh& UnitPrimitive(const engine::Shape& shape);
    void Group(WorldBatch& world);
    void AddParticles(const engine::ParticleEmitter& emitter, WorldBatch& world);
    void PaintBar(const engine::BillboardBar& bar, engine::GameObject& object, UiBatch& ui);

    const RenderStyle* style_;
    engine::Vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    Mat4 viewProjection_;
    std::array<Vec4, 6> planes_{};  // the view's sides, pointing in
    float viewportWidth_ = 1, viewportHeight_ = 1, focal_ = 1;
    std::vector<Overlay> overlays_;
    std::vector<const engine::ParticleEmitter*> emitters_;
    std::vector<ShadowVertex>* shadows_ = nullptr;  // this frame's, while painting
    engine::Vec3 towardsGround_{0, -1, 0};          // the light's direction, pointing down
    Stats stats_;

    // The draw list before grouping: instances in walk order and the group of each.
    std::vector<MeshInstance> pending_;
    std::vector<std::uint32_t> pendingGroup_, cursor_;
    std::vector<MeshGroup> groups_;
    // A mesh (by id, and whether mirrored) to its slot, in an open-addressed table (key 0: free);
    // a slot remembers its group in this frame.
    struct SlotEntry {
        std::uint64_t key = 0;
        std::uint32_t slot = 0;
    };
    Slot& SlotOf(std::uint64_t key);
    std::vector<SlotEntry> slotTable_;
    std::vector<Slot> slots_;
    std::uint64_t frame_ = 0;
    std::vector<engine::Vec2> circle_;  // a particle flake's corners on the unit circle

    std::array<std::pair<const std::type_info*, Kind>, 64> kinds_{};
    std::unordered_map<int, std::shared_ptr<const engine::Mesh>> primitives_;
};

}  // namespace render
