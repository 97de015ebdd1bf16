// A country's ground (see FieldTerrain.h).
#include "scenes/FieldTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace scenes {
namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;

float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
Color Mix(Color a, Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), 1};
}
Color Shaded(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), 1};
}

// A lattice point's number in [0, 1).
float Hash(int x, int z, unsigned salt) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(z) * 0xD8163841u ^ salt * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// The grid's lines along one axis: `fine` apart from `a` to `b`, `coarse` apart out to the ends.
std::vector<float> Lines(float from, float a, float b, float to, float coarse, float fine) {
    std::vector<float> out;
    for (float v = from; v < a - 1e-3f; v += coarse) out.push_back(v);
    for (float v = a; v < b - 1e-3f; v += fine) out.push_back(v);
    for (float v = b; v < to - 1e-3f; v += coarse) out.push_back(v);
    out.push_back(to);
    return out;
}

// The level part reaches this far past the lanes' band, and the land rises over this distance.
constexpr float kLevelMargin = 2, kRiseDistance = 6;
}  // namespace

FieldTerrain::FieldTerrain(const FieldDressing::Field& field, Color ground, const FieldLanes& lanes, int countryIndex)
    : field_(field),
      ground_(ground),
      formation_(lanes.Formation()),
      seed_(static_cast<unsigned>(countryIndex) * 7919u + 17u) {
    const FieldLanes::Area& band = lanes.Band();
    level_ = {band.x0 - kLevelMargin, -std::numeric_limits<float>::max(), band.x1 + kLevelMargin,
              band.z1 + kLevelMargin};
}

float FieldTerrain::Noise(Vec2 at, float size, int layer) const {
    auto octave = [&](Vec2 p, unsigned salt) {
        const float fx = std::floor(p.x), fz = std::floor(p.y);
        const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
        const float tx = Smooth(0, 1, p.x - fx), tz = Smooth(0, 1, p.y - fz);
        const float a = engine::Lerp(Hash(ix, iz, salt), Hash(ix + 1, iz, salt), tx);
        const float b = engine::Lerp(Hash(ix, iz + 1, salt), Hash(ix + 1, iz + 1, salt), tx);
        return engine::Lerp(a, b, tz);
    };
    const unsigned salt = seed_ + static_cast<unsigned>(layer) * 101u;
    const Vec2 p = at * (1 / size);
    return 0.65f * octave(p, salt) + 0.35f * octave(p * 2.03f + Vec2{17.3f, 5.1f}, salt + 1);
}

float FieldTerrain::Rise(Vec2 at) const {
    const float dx = std::max({level_.x0 - at.x, 0.0f, at.x - level_.x1});
    const float dz = std::max(at.y - level_.z1, 0.0f);
    return Smooth(0, kRiseDistance, std::sqrt(dx * dx + dz * dz));
}

float FieldTerrain::HeightAt(Vec2 at) const {
    const float rise = Rise(at);
    if (rise <= 0) return 0;
    const FieldDressing::Hills& hills = field_.hills;
    float h = hills.height * Noise(at, hills.size, 1) * (1 + Smooth(20, 50, std::abs(at.x)));
    // The ridge beyond the field's end, parted where the road runs through.
    h += hills.ridge * Smooth(level_.z1 + 6, level_.z1 + 40, at.y) * (0.55f + 0.45f * Noise(at, 14, 2)) *
         Smooth(3, 14, std::abs(at.x));
    return h * rise;
}

Color FieldTerrain::ColorAt(Vec2 at) const {
    // Grain: each point of the grid a little lighter or darker.
    const float grain = Hash(static_cast<int>(std::floor(at.x * 4)), static_cast<int>(std::floor(at.y * 4)), seed_ + 3);
    Color c = Shaded(ground_, 1 + field_.grain * (grain * 2 - 1));
    for (std::size_t i = 0; i < field_.patches.size(); ++i) {
        const FieldDressing::Patch& p = field_.patches[i];
        // The noise's middle lies near 0.5: a threshold there covers about half of the field.
        const float threshold = 0.5f + (0.5f - p.cover) * 0.55f;
        const float t = Smooth(threshold - 0.07f, threshold + 0.07f, Noise(at, p.size, 10 + static_cast<int>(i)));
        c = Mix(c, p.color, t * 0.85f);
    }
    if (field_.worn.amount > 0) {
        const float dx = std::max({formation_.x0 - at.x, 0.0f, at.x - formation_.x1});
        const float dz = std::max({formation_.z0 - at.y, 0.0f, at.y - formation_.z1});
        const float near = 1 - Smooth(0.5f, 3.5f, std::sqrt(dx * dx + dz * dz));
        c = Mix(c, field_.worn.color, field_.worn.amount * near * (0.45f + 0.55f * Noise(at, 2.5f, 30)));
    }
    const float height = HeightAt(at);
    if (field_.hills.color && height > 0) {
        const float top = std::max(0.5f, field_.hills.height * 1.5f + field_.hills.ridge * 0.6f);
        c = Mix(c, *field_.hills.color, std::clamp(height / top, 0.0f, 1.0f) * 0.85f);
    }
    if (const auto& road = field_.road) {
        // Worn, wandering edges: the dirt's edge colour first, its own colour inside.
        const float half = road->width * 0.5f + (Noise({at.y, 3.7f}, 2.2f, 40) - 0.5f) * 0.7f;
        const float d = std::abs(at.x);
        const float start = Smooth(road->from - 1.5f, road->from + 0.5f, at.y);
        const float edge = (1 - Smooth(half - 0.35f, half + 0.3f, d)) * start;
        const float inner = (1 - Smooth(half - 1.2f, half - 0.45f, d)) * start;
        c = Mix(c, road->edge, edge);
        c = Mix(c, Shaded(road->color, 1 + (Noise(at, 1.3f, 41) - 0.5f) * 0.12f), inner);
    }
    return c;
}

std::shared_ptr<const engine::Mesh> FieldTerrain::BuildMesh() const {
    const float roadHalf = field_.road ? field_.road->width * 0.5f + 1.5f : 0;
    // Fine where the cameras look (finest across the road), coarse out to the ground's ends.
    std::vector<float> xs;
    for (float x : Lines(-kHalfWidth, -16, 16, kHalfWidth, 5.5f, 1)) {
        xs.push_back(x);
        if (roadHalf > 0 && x >= -roadHalf - 1 && x < roadHalf) xs.push_back(x + 0.5f);
    }
    const std::vector<float> zs = Lines(kNearZ, -10, 40, kFarZ, 6, 1);
    // Every corner's place and colour once.
    const std::size_t nx = xs.size(), nz = zs.size();
    std::vector<Vec3> points(nx * nz);
    std::vector<Color> colors(nx * nz);
    for (std::size_t j = 0; j < nz; ++j)
        for (std::size_t i = 0; i < nx; ++i) {
            const Vec2 at{xs[i], zs[j]};
            points[j * nx + i] = {at.x, HeightAt(at), at.y};
            colors[j * nx + i] = ColorAt(at);
        }
    std::vector<engine::MeshVertex> vertices;
    vertices.reserve((nx - 1) * (nz - 1) * 6);
    auto triangle = [&](std::size_t a, std::size_t b, std::size_t c) {
        const Vec3 n = Vec3::Cross(points[b] - points[a], points[c] - points[a]).Normalized();
        for (std::size_t k : {a, b, c}) vertices.push_back({points[k], n, colors[k]});
    };
    for (std::size_t j = 0; j + 1 < nz; ++j)
        for (std::size_t i = 0; i + 1 < nx; ++i) {
            const std::size_t a = j * nx + i, b = a + 1, c = a + nx + 1, d = a + nx;
            // Wound so that the faces look up (the cross product of the first two edges points
            // out of the ground), each quad cut along alternate diagonals.
            if ((i + j) % 2) {
                triangle(a, d, c);
                triangle(a, c, b);
            } else {
                triangle(a, d, b);
                triangle(b, d, c);
            }
        }
    return engine::Mesh::FromVertices(std::move(vertices));
}

}  // namespace scenes
