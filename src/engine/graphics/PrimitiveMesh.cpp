// Unit primitives (see PrimitiveMesh.h).
#include "engine/graphics/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr float kTurn = 6.2831853f;
constexpr int kMinSides = 3, kMaxSides = 32;

// Appends the corners in the order given; that order is the winding, so swapping two arguments
// turns the face inside out.
void Tri(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}
// A quad a-b-c-d whose first corner's edges a-b, a-c turn outward.
void Quad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // Both halves share the diagonal a-c and keep its turn, so corners must be passed in order
    // around the edge.
    Tri(out, a, b, c);
    Tri(out, a, c, d);
}

void Box(std::vector<Vec3>& o) {
    const float h = 0.5f;
    Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    Quad(o, p[0], p[3], p[2], p[1]);  // back (-z)
    Quad(o, p[4], p[5], p[6], p[7]);  // front (+z)
    Quad(o, p[0], p[4], p[7], p[3]);  // left (-x)
    Quad(o, p[1], p[2], p[6], p[5]);  // right (+x)
    Quad(o, p[3], p[7], p[6], p[2]);  // top (+y)
    Quad(o, p[0], p[1], p[5], p[4]);  // bottom (-y)
}

// Point i of n on a circle about the y axis, from +x towards +z; i = n comes back to the start,
// which lets callers use i + 1 without wrapping.
Vec3 Ring(int i, int n, float r, float y) {
    float a = kTurn * i / n;
    return {r * std::cos(a), y, r * std::sin(a)};
}

// Emits the solid side by side: four triangles a side with a top, two for a cone, so 8 sides give
// 96 or 48 points. A topRadius of 0 takes the cone branch, as a quad there would hold a triangle
// with no area.
void Cylinder(std::vector<Vec3>& o, int n, float topRadius) {
    const float r = 0.5f;
    Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    for (int i = 0; i < n; ++i) {
        Vec3 b0 = Ring(i, n, r, -0.5f), b1 = Ring(i + 1, n, r, -0.5f);
        if (topRadius > 0) {
            Vec3 t0 = Ring(i, n, topRadius, 0.5f), t1 = Ring(i + 1, n, topRadius, 0.5f);
            Quad(o, b0, t0, t1, b1);
            Tri(o, top, t1, t0);
        } else {
            Tri(o, b0, top, b1);
        }
        Tri(o, bottom, b0, b1);
    }
}

void Sphere(std::vector<Vec3>& o, int n) {
    // At least two rings, since with one both ends would be poles and leave no surface; 3 sides
    // give 2 rings, 8 give 4.
    int rings = std::max(2, n / 2);
    auto at = [&](int ring, int i) {
        float phi = 3.14159265f * ring / rings;
        float a = kTurn * i / n;
        float s = std::sin(phi) * 0.5f;
        return Vec3{s * std::cos(a), std::cos(phi) * 0.5f, s * std::sin(a)};
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int i = 0; i < n; ++i) {
            Vec3 a = at(ring, i), b = at(ring, i + 1), c = at(ring + 1, i + 1), d = at(ring + 1, i);
            if (ring == 0) Tri(o, a, c, d);            // a and b are the top pole
            else if (ring == rings - 1) Tri(o, a, b, c);  // c and d are the bottom pole
            else Quad(o, a, b, c, d);
        }
}

void Plane(std::vector<Vec3>& o) {
    const float h = 0.5f;
    Quad(o, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
}
}  // namespace

void PrimitiveMesh::Build(Shape::Kind kind, int segments, std::vector<Vec3>& out) {
    out.clear();
    int n = std::clamp(segments, kMinSides, kMaxSides);
    using K = Shape::Kind;
    switch (kind) {
        case K::Box: Box(out); break;
        case K::Cylinder: Cylinder(out, n, 0.5f); break;
        case K::Cone: Cylinder(out, n, 0); break;
        case K::Sphere: Sphere(out, n); break;
        case K::Plane: Plane(out); break;
    }
}

const std::vector<Vec3>& PrimitiveMesh::Get(Shape::Kind kind, int segments) {
    // One slot per kind and side count, indexed directly by n up to 32; the 5 must grow with
    // Shape::Kind. Slots are filled once and not reset, so returned references stay valid.
    static std::array<std::array<std::unique_ptr<std::vector<Vec3>>, kMaxSides + 1>, 5> cache;
    int n = std::clamp(segments, kMinSides, kMaxSides);
    auto k = static_cast<size_t>(kind);
    using K = Shape::Kind;
    if (kind == K::Box || kind == K::Plane) n = kMinSides;  // sides do not matter
    auto& slot = cache[k][n];
    if (!slot) {
        slot = std::make_unique<std::vector<Vec3>>();
        Build(kind, n, *slot);
    }
    return *slot;
}

}  // namespace engine
