// Outline tessellation (see Tessellate.h): ear clipping, fine for the small outlines of sprites.
#include "render/Tessellate.h"

#include <cmath>

namespace render {
namespace {
// Makes outlines and cuts them into triangles. The two outline functions replace the contents of
// their output, while Polygon appends, so several shapes can share one triangle list. Polygon
// takes the winding from SignedArea2, then repeatedly cuts off a corner whose triangle holds no
// other corner. Nothing is kept between calls, and a blob's shape depends only on its arguments.
constexpr float kTurn = 6.2831853f;

// Twice the signed area of o, a, b, positive for a counter-clockwise turn: (0,0), (1,0), (0,1)
// gives 1.
float Cross(engine::Vec2 o, engine::Vec2 a, engine::Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Expects a, b, c counter-clockwise; a point on an edge counts as inside.
bool Inside(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

void Tessellate::EllipseOutline(engine::Vec2 c, engine::Vec2 r, int n, std::vector<engine::Vec2>& out) {
    out.clear();
    for (int i = 0; i < n; ++i) {
        float a = kTurn * i / n;
        out.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
    }
}

void Tessellate::BlobOutline(engine::Vec2 c, engine::Vec2 r, int n, std::uint32_t seed, float wobble,
                             std::vector<engine::Vec2>& out) {
    // Three waves of seeded phase and strength around the outline: a smooth, closed, star-shaped edge.
    std::uint32_t s = seed * 747796405u + 2891336453u;
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The upper 24 bits over 2^24 fit a float exactly and stay below 1.
        return (s >> 8) * (1.0f / 16777216.0f);
    };
    float phase[3], weight[3];
    float total = 0;
    for (int k = 0; k < 3; ++k) {
        phase[k] = next() * kTurn;
        // At least 0.4 each, so total cannot be zero when divided by.
        weight[k] = 0.4f + next();
        total += weight[k];
    }
    out.clear();
    for (int i = 0; i < n; ++i) {
        float a = kTurn * i / n;
        float d = 0;
        // Whole numbers of waves (2, 3 and 4 per turn) make the end of the outline meet its start.
        for (int k = 0; k < 3; ++k) d += weight[k] * std::sin(a * (k + 2) + phase[k]);
        // The sum cannot exceed total, so a wobble of 0.2 keeps the factor within 0.8 to 1.2.
        float f = 1 + wobble * d / total;
        out.push_back({c.x + r.x * f * std::cos(a), c.y + r.y * f * std::sin(a)});
    }
}

float Tessellate::SignedArea2(const std::vector<engine::Vec2>& p) {
    float a = 0;
    // j trails i and starts at the last point, which includes the closing edge.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a;
}

bool Tessellate::Polygon(const std::vector<engine::Vec2>& outline, std::vector<engine::Vec2>& tris) {
    size_t n = outline.size();
    if (n < 3) return false;
    float area = SignedArea2(outline);
    if (std::abs(area) < 1e-9f) return false;
    // Work counter-clockwise.
    std::vector<size_t> idx(n);
    // A clockwise outline is walked backwards, 3, 2, 1, 0 for four points, because the corner and
    // inside tests need counter-clockwise order.
    for (size_t i = 0; i < n; ++i) idx[i] = area > 0 ? i : n - 1 - i;
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
            engine::Vec2 a = outline[idx[ip]], b = outline[idx[i]], c = outline[idx[in]];
            if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (size_t k = 0; k < idx.size() && empty; ++k) {
                if (k == ip || k == i || k == in) continue;
                if (Inside(outline[idx[k]], a, b, c)) empty = false;
            }
            if (!empty) continue;
            tris.push_back(a);
            tris.push_back(b);
            tris.push_back(c);
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The indices have shifted, so the search starts over on the smaller outline.
            break;
        }
        if (!clipped) break;  // self-crossing outline: keep what was clipped
    }
    // The remainder is the last triangle: five corners give two ears and this one.
    if (idx.size() == 3) {
        tris.push_back(outline[idx[0]]);
        tris.push_back(outline[idx[1]]);
        tris.push_back(outline[idx[2]]);
    }
    return true;
}

}  // namespace render
