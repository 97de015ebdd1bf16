// Paints the world: every active shape of the scenes' world objects (not the screen interface) as
// lit flat-shaded triangles, particles as small flakes facing the camera, and, for drawing over the
// world afterwards, the billboard bars and world-space canvases ordered far to near.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "render/Mat4.h"
#include "render/RenderStyle.h"
#include "render/UiBatch.h"
#include "render/View.h"
#include "render/WorldBatch.h"

namespace engine {
class Runtime;
class BillboardBar;
class ParticleEmitter;
class Shape;
}  // namespace engine

namespace render {

class UiPainter;

class WorldPainter {
public:
    explicit WorldPainter(const RenderStyle& style) : style_(&style) {}

    struct Stats {
        size_t shapes = 0, particles = 0, overlays = 0;
    };

    // Fills `world` with the scenes' solids and particles, then paints the bars and world-space
    // canvases into `ui` (before the screen interface is painted over them).
    void Paint(engine::Runtime& runtime, const View& view, float viewportWidth, float viewportHeight,
               WorldBatch& world, UiBatch& ui, UiPainter& uiPainter);
    const Stats& LastStats() const { return stats_; }
    const Mat4& ViewProjection() const { return viewProjection_; }

private:
    struct Overlay {
        float depth;
        engine::GameObject* object;
        const engine::BillboardBar* bar;  // null: a world-space canvas rooted at `object`
    };
    void Walk(engine::GameObject& object, const Mat4& parent, WorldBatch& world);
    void AddShape(const engine::Shape& shape, const Mat4& objectWorld, WorldBatch& world);
    void AddParticles(const engine::ParticleEmitter& emitter, WorldBatch& world);
    void PaintBar(const engine::BillboardBar& bar, engine::GameObject& object, UiBatch& ui);

    const RenderStyle* style_;
    engine::Vec3 light_{};
    engine::Vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    Mat4 viewProjection_;
    float viewportWidth_ = 1, viewportHeight_ = 1, focal_ = 1;
    std::vector<Overlay> overlays_;
    Stats stats_;
};

}  // namespace render
