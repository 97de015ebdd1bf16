// Sprite drawing (see SpritePainter.h).
#include "render/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "render/Tessellate.h"

namespace render {

// Turns a sprite recipe into batch shapes inside a rectangle. Paint looks up the recipe, has
// Prepare supply its triangles, then adds the parts in recipe order, so later parts follow earlier
// ones into the batch. Prepare tessellates in the unit square on first use and caches by the
// recipe's address; a recipe must therefore stay in place and unchanged once painted. Positions
// stretch with the rectangle, while radii and line widths follow its shorter side.
const SpritePainter::Cached& SpritePainter::Prepare(const engine::SpriteRecipe& recipe) {
    auto it = cache_.find(&recipe);
    if (it != cache_.end()) return it->second;
    Cached c;
    for (const engine::SpritePart& p : recipe.parts) {
        size_t first = c.triangles.size();
        using K = engine::SpritePart::Kind;
        if (p.kind == K::Ellipse) {
            Tessellate::EllipseOutline(p.center, p.radii, p.segments, scratch_);
            Tessellate::Polygon(scratch_, c.triangles);
        } else if (p.kind == K::Blob) {
            Tessellate::BlobOutline(p.center, p.radii, p.segments, p.seed, p.wobble, scratch_);
            Tessellate::Polygon(scratch_, c.triangles);
        } else if (p.kind == K::Polygon) {
            Tessellate::Polygon(p.points, c.triangles);
        }
        // Each part gets a range, empty for boxes and lines, so ranges[i] matches parts[i]. A Rect
        // followed by a six-point Blob (four triangles) gives (0, 0) and (0, 12).
        c.ranges.emplace_back(first, c.triangles.size());
    }
    // References to unordered_map elements survive rehashing, so the returned one stays good as
    // more sprites are added.
    return cache_.emplace(&recipe, std::move(c)).first->second;
}

void SpritePainter::PaintLine(UiBatch& batch, const Placement& at, const engine::SpritePart& p, engine::Rect r,
                              engine::Color color, float softness) {
    float unit = std::min(r.width, r.height);
    // Half the strip's thickness: a width of 0.1 in a 200 x 100 rectangle gives 5.
    float half = p.width * unit * 0.5f;
    auto local = [&](engine::Vec2 q) { return engine::Vec2{r.x + q.x * r.width, r.y + q.y * r.height}; };
    size_t n = p.points.size();
    // A closed line has one more segment, from the last point back to the first through the modulo
    // below: four points make four segments, or three when open.
    size_t segments = p.closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        engine::Vec2 a = local(p.points[i]), b = local(p.points[(i + 1) % n]);
        engine::Vec2 d = b - a;
        float len = d.Length();
        // Coinciding points have no direction, and dividing by their length would spoil the
        // normal; the round joint still covers them.
        if (len < 1e-6f) continue;
        // The segment's direction turned a quarter and scaled to half: d = (10, 0) with half = 5
        // gives (0, 5).
        engine::Vec2 nrm{-d.y / len * half, d.x / len * half};
        batch.AddTriangle(at, a + nrm, b + nrm, b - nrm, color);
        batch.AddTriangle(at, a + nrm, b - nrm, a - nrm, color);
    }
    // Round joints (and ends), so bends have no notches.
    for (size_t i = 0; i < n; ++i) {
        engine::Vec2 c = local(p.points[i]);
        UiBatch::Box dot;
        dot.rect = {c.x - half, c.y - half, half * 2, half * 2};
        // A square box whose corner radius is half its side is a circle.
        dot.radius = half;
        dot.fill = dot.fillTop = color;
        dot.softness = softness;
        batch.AddBox(at, dot);
    }
}

bool SpritePainter::Paint(UiBatch& batch, const Placement& at, const std::string& sprite, engine::Rect r,
                          engine::Color tint, float softness) {
    const engine::SpriteRecipe* recipe = library_->Find(sprite);
    if (!recipe) return false;
    const Cached& cached = Prepare(*recipe);
    // The shorter side scales radii and borders, so circles stay round in an oblong rectangle: a
    // radius of 0.25 in 200 x 100 is 25 both ways.
    float unit = std::min(r.width, r.height);
    for (size_t i = 0; i < recipe->parts.size(); ++i) {
        const engine::SpritePart& p = recipe->parts[i];
        engine::Color color = p.color.Tinted(tint);
        using K = engine::SpritePart::Kind;
        switch (p.kind) {
            case K::Rect: {
                UiBatch::Box b;
                b.rect = {r.x + p.area.x * r.width, r.y + p.area.y * r.height, p.area.width * r.width,
                          p.area.height * r.height};
                b.radius = p.radius * unit;
                b.borderWidth = p.border * unit;
                b.fill = color;
                b.fillTop = p.top.Tinted(tint);
                b.border = p.borderColor.Tinted(tint);
                b.softness = softness;
                batch.AddBox(at, b);
                break;
            }
            case K::Circle:
            case K::Ring: {
                float rad = p.radii.x * unit;
                engine::Vec2 c{r.x + p.center.x * r.width, r.y + p.center.y * r.height};
                UiBatch::Box b;
                b.rect = {c.x - rad, c.y - rad, rad * 2, rad * 2};
                b.radius = rad;
                b.softness = softness;
                if (p.kind == K::Ring) {
                    // The inside keeps the ring's colour at zero alpha, so a blend between border
                    // and fill changes only the alpha.
                    b.fill = b.fillTop = {color.r, color.g, color.b, 0};
                    b.border = color;
                    b.borderWidth = p.width * unit;
                } else {
                    b.fill = b.fillTop = color;
                    b.border = p.borderColor.Tinted(tint);
                    b.borderWidth = p.border * unit;
                }
                batch.AddBox(at, b);
                break;
            }
            case K::Line:
                PaintLine(batch, at, p, r, color, softness);
                break;
            // Ellipses, blobs and polygons: the cached unit-square triangles are stretched by each
            // side separately, so one tessellation serves every rectangle size.
            default: {
                auto [first, last] = cached.ranges[i];
                auto local = [&](engine::Vec2 q) { return engine::Vec2{r.x + q.x * r.width, r.y + q.y * r.height}; };
                // A part whose outline was refused as degenerate has an empty range and adds
                // nothing.
                for (size_t t = first; t + 3 <= last; t += 3)
                    batch.AddTriangle(at, local(cached.triangles[t]), local(cached.triangles[t + 1]),
                                      local(cached.triangles[t + 2]), color);
                break;
            }
        }
    }
    return true;
}

}  // namespace render
