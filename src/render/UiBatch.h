// The interface's vertices for one frame, in drawing order, ready for one draw call per segment
// (a segment holds at most 65536 vertices, as 16-bit indices allow). Clearing keeps the storage, so
// a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "render/Placement.h"
#include "render/UiVertex.h"

namespace render {

class UiBatch {
public:
    struct Segment {
        std::uint32_t firstVertex = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    // A rounded rectangle's look.
    struct Box {
        engine::Rect rect;             // local space
        float radius = 0;
        float borderWidth = 0;
        engine::Color fill{1, 1, 1, 1};
        engine::Color fillTop{1, 1, 1, 1};  // colour at the top edge (a gradient); set equal for none
        engine::Color border{0, 0, 0, 0};
        float softness = 1;            // local units of the antialiased edge (about one pixel)
    };

    void Clear();

    // The part of `box` inside `clip` (local space); the corners stay where the whole box has them.
    void AddBox(const Placement& at, const Box& box, const engine::Rect& clip);
    void AddBox(const Placement& at, const Box& box) { AddBox(at, box, box.rect); }
    // The box swept clockwise from twelve o'clock through `amount` of a turn (a radial fill).
    void AddRadialBox(const Placement& at, const Box& box, float amount);
    // A textured glyph quad.
    void AddGlyph(const Placement& at, engine::Rect quad, engine::Rect uv, engine::Color color, float softness);
    // Flat triangles in local space (polygons of sprites), given as corner triples.
    void AddTriangle(const Placement& at, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& Indices() const { return indices_; }
    const std::vector<Segment>& Segments() const { return segments_; }

private:
    // Room for `vertexCount` more vertices in the current segment (starts a new one when full);
    // returns the index of the first new vertex relative to the segment.
    std::uint16_t Reserve(std::uint32_t vertexCount);
    void Push(const Placement& at, float lx, float ly, const UiVertex& shared, float u, float v);
    UiVertex ShapeVertex(const Box& box, engine::Color color) const;
    void Index(std::uint16_t a, std::uint16_t b, std::uint16_t c);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Segment> segments_;
};

}  // namespace render
