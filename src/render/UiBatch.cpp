// Building the interface's vertices (see UiBatch.h).
#include "render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {
// Turns interface shapes into vertices and 16-bit indices, appended in call order, so a later
// shape is drawn over an earlier one. Each shape reserves all its vertices at once, pushes its
// corners through Placement::Project with the attributes they share, and then indexes them
// relative to the current segment. Reserve has to come before a shape's first Push and Index,
// because it may open a new segment and a shape must lie wholly inside one.
constexpr std::uint32_t kSegmentVertices = 65536;

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void UiBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    segments_.clear();
}

// Only settles the index range; the vectors grow later, in Push and Index. With 65532 vertices in
// the segment a quad still fits, its last index being 65535. With 65533 it would need 65537
// places, so a new segment starts and the quad's base is 0.
std::uint16_t UiBatch::Reserve(std::uint32_t count) {
    if (segments_.empty() || vertices_.size() - segments_.back().firstVertex + count > kSegmentVertices) {
        Segment s;
        s.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        s.firstIndex = static_cast<std::uint32_t>(indices_.size());
        segments_.push_back(s);
    }
    return static_cast<std::uint16_t>(vertices_.size() - segments_.back().firstVertex);
}

void UiBatch::Index(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    // Counts towards the newest segment, so Reserve must have run since the last Clear.
    segments_.back().indexCount += 3;
}

void UiBatch::Push(const Placement& at, float lx, float ly, const UiVertex& shared, float u, float v) {
    UiVertex vx = shared;
    Placement::Out p = at.Project(lx, ly);
    vx.x = p.x;
    vx.y = p.y;
    vx.w = p.w;
    vx.u = u;
    vx.v = v;
    vertices_.push_back(vx);
}

UiVertex UiBatch::ShapeVertex(const Box& box, engine::Color color) const {
    UiVertex v{};
    v.color = PackColor(color);
    v.border = PackColor(box.border);
    v.halfW = box.rect.width * 0.5f;
    v.halfH = box.rect.height * 0.5f;
    float maxRadius = std::min(v.halfW, v.halfH);
    // Half the shorter side is the largest corner that fits: a 100 by 40 box asking for radius 50
    // gets 20. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    v.radius = std::clamp(box.radius, 0.0f, std::max(maxRadius, 0.0f));
    v.borderWidth = std::max(box.borderWidth, 0.0f);
    v.softness = std::max(box.softness, 1e-4f);
    v.mode = static_cast<float>(UiMode::Shape);
    return v;
}

void UiBatch::AddBox(const Placement& at, const Box& box, const engine::Rect& clip) {
    const engine::Rect& r = box.rect;
    if (r.width <= 0 || r.height <= 0) return;
    // The drawn quad: the clip inside the box, grown by the soft edge where it meets the box's edge
    // (a clipped side is cut sharp, as a fill bar's end is).
    float margin = box.softness;
    float x0 = std::max(r.x, clip.x), x1 = std::min(r.x + r.width, clip.x + clip.width);
    float y0 = std::max(r.y, clip.y), y1 = std::min(r.y + r.height, clip.y + clip.height);
    if (x1 <= x0 || y1 <= y0) return;
    // With a box from x 0 to 100, a clip ending at 40 and a softness of 1, the quad runs from -1
    // to 40.
    if (x0 <= r.x) x0 -= margin;
    if (x1 >= r.x + r.width) x1 += margin;
    if (y0 <= r.y) y0 -= margin;
    if (y1 >= r.y + r.height) y1 += margin;
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    // Evaluated at the drawn quad's edges, so a clip does not squeeze the gradient: a box clipped
    // to its lower half ends in the even mix of both colours, not in fillTop.
    auto colorAt = [&](float y) {
        float t = std::clamp((y - r.y) / r.height, 0.0f, 1.0f);
        return Mix(box.fill, box.fillTop, t);
    };
    std::uint16_t base = Reserve(4);
    const UiVertex bottom = ShapeVertex(box, colorAt(y0));
    UiVertex top = bottom;
    top.color = PackColor(colorAt(y1));
    // The last two arguments are measured from the centre of the whole box, as halfW and halfH
    // are, which keeps the rounded corners in place under a clip.
    Push(at, x0, y0, bottom, x0 - cx, y0 - cy);
    Push(at, x1, y0, bottom, x1 - cx, y0 - cy);
    Push(at, x1, y1, top, x1 - cx, y1 - cy);
    Push(at, x0, y1, top, x0 - cx, y1 - cy);
    Index(base, base + 1, base + 2);
    Index(base, base + 2, base + 3);
}

void UiBatch::AddRadialBox(const Placement& at, const Box& box, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    const engine::Rect& r = box.rect;
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    // A full turn is an ordinary box with its gradient; anything less is a fan in the gradient's
    // middle colour.
    if (amount >= 1) return AddBox(at, box);
    const float kTurn = 6.2831853f;
    float m = box.softness;
    float hw = r.width * 0.5f + m, hh = r.height * 0.5f + m;
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    // Angles measured clockwise from straight up; the fan's points are where the sweep meets the
    // (grown) rectangle, plus every corner inside the sweep, so the fan covers it exactly.
    auto edgePoint = [&](float a) {
        float dx = std::sin(a), dy = std::cos(a);
        float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f;
        float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f;
        // The ray ends at the side it meets first: with hw 50 and hh 20, a quarter turn points
        // right, ty is huge, and the point is (50, 0).
        float t = std::min(tx, ty);
        return engine::Vec2{dx * t, dy * t};
    };
    // Ascending from the top right corner clockwise, in step with corners below; the loop relies
    // on this to add points in sweep order.
    float cornerAngles[4] = {std::atan2(hw, hh), kTurn / 2 - std::atan2(hw, hh), kTurn / 2 + std::atan2(hw, hh),
                             kTurn - std::atan2(hw, hh)};
    engine::Vec2 corners[4] = {{hw, hh}, {hw, -hh}, {-hw, -hh}, {-hw, hh}};
    float end = amount * kTurn;
    // The start, up to four corners and the end make six at most. A square swept through 0.4 of a
    // turn (144 degrees) passes the corners at 45 and 135, giving four points and three triangles.
    engine::Vec2 pts[6];
    int n = 0;
    pts[n++] = edgePoint(0);
    for (int i = 0; i < 4; ++i)
        if (cornerAngles[i] < end) pts[n++] = corners[i];
    pts[n++] = edgePoint(end);
    engine::Color mid = Mix(box.fill, box.fillTop, 0.5f);
    UiVertex shared = ShapeVertex(box, mid);
    std::uint16_t base = Reserve(n + 1);
    Push(at, cx, cy, shared, 0, 0);
    for (int i = 0; i < n; ++i) Push(at, cx + pts[i].x, cy + pts[i].y, shared, pts[i].x, pts[i].y);
    for (int i = 0; i + 1 < n; ++i)
        Index(base, static_cast<std::uint16_t>(base + 1 + i), static_cast<std::uint16_t>(base + 2 + i));
}

void UiBatch::AddGlyph(const Placement& at, engine::Rect q, engine::Rect uv, engine::Color color, float softness) {
    UiVertex shared{};
    shared.color = PackColor(color);
    shared.softness = softness;
    shared.mode = static_cast<float>(UiMode::Text);
    std::uint16_t base = Reserve(4);
    // The atlas's v runs against the quad's y: the lower edge takes uv.y + uv.height and the upper
    // edge uv.y.
    Push(at, q.x, q.y, shared, uv.x, uv.y + uv.height);
    Push(at, q.x + q.width, q.y, shared, uv.x + uv.width, uv.y + uv.height);
    Push(at, q.x + q.width, q.y + q.height, shared, uv.x + uv.width, uv.y);
    Push(at, q.x, q.y + q.height, shared, uv.x, uv.y);
    Index(base, base + 1, base + 2);
    Index(base, base + 2, base + 3);
}

void UiBatch::AddTriangle(const Placement& at, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color) {
    UiVertex shared{};
    shared.color = PackColor(color);
    shared.mode = static_cast<float>(UiMode::Flat);
    std::uint16_t base = Reserve(3);
    Push(at, a.x, a.y, shared, 0, 0);
    Push(at, b.x, b.y, shared, 0, 0);
    Push(at, c.x, c.y, shared, 0, 0);
    Index(base, base + 1, base + 2);
}

}  // namespace render
