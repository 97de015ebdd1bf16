// The interface batch's vertices: a rounded rectangle's quad and its distance-test parameters, the
// cut edge of a fill, radial fills that cover exactly their share, and segments that keep 16-bit
// indices valid.
#include <gtest/gtest.h>

#include <cmath>

#include "render/UiBatch.h"

namespace {
using render::UiBatch;

// Feeds boxes to a batch and checks the raw vertices, indices and segments it builds, with no
// graphics context involved. MakeBox supplies a plain red box whose radius and softness the tests
// vary, and Area adds up the triangles so that a fill can be judged by its coverage instead of its
// vertex order. The last test leaves the batch aside and checks the projection of Placement, which
// the other tests use at its default of one pixel per unit.
UiBatch::Box MakeBox(engine::Rect r, float radius = 10, float softness = 1) {
    UiBatch::Box b;
    b.rect = r;
    b.radius = radius;
    b.softness = softness;
    b.fill = b.fillTop = {1, 0, 0, 1};
    return b;
}

// Halves the cross product of two edges for each triangle; abs makes the winding irrelevant, and
// overlapping triangles would count twice. Indices are used without a segment's firstVertex, so
// this suits only a batch with a single segment.
float Area(const UiBatch& batch) {
    float a = 0;
    const auto& v = batch.Vertices();
    const auto& i = batch.Indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        const auto &p = v[i[k]], &q = v[i[k + 1]], &r = v[i[k + 2]];
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

TEST(UiBatch, ARoundedRectangleIsOneQuadGrownByItsSoftEdgeWithItsShapeInEveryVertex) {
    UiBatch batch;
    render::Placement at;  // one pixel per unit
    // Half of 300 by 80 is 150 by 40, which caps the radius of 50 at 40. The centre is (250, 240),
    // and the softness of 2 widens the quad to 98..402 by 198..282.
    batch.AddBox(at, MakeBox({100, 200, 300, 80}, 50, 2));
    ASSERT_EQ(batch.Vertices().size(), 4u);
    ASSERT_EQ(batch.Indices().size(), 6u);
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& v : batch.Vertices()) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        EXPECT_FLOAT_EQ(v.halfW, 150);
        EXPECT_FLOAT_EQ(v.halfH, 40);
        EXPECT_FLOAT_EQ(v.radius, 40) << "the corner radius is at most half the shorter side";
        EXPECT_FLOAT_EQ(v.softness, 2);
        EXPECT_EQ(v.mode, static_cast<float>(render::UiMode::Shape));
        // Local coordinates are measured from the rectangle's centre.
        EXPECT_FLOAT_EQ(v.u, v.x - 250);
        EXPECT_FLOAT_EQ(v.v, v.y - 240);
    }
    EXPECT_FLOAT_EQ(minX, 98);
    EXPECT_FLOAT_EQ(maxX, 402);
    EXPECT_FLOAT_EQ(minY, 198);
    EXPECT_FLOAT_EQ(maxY, 282);
}

TEST(UiBatch, AFillIsCutSharpAtItsEndButKeepsTheWholeBoxsCorners) {
    UiBatch batch;
    render::Placement at;
    UiBatch::Box b = MakeBox({0, 0, 200, 40}, 20, 1);
    // The third argument limits what is drawn to the first 60 units. The outer left edge still
    // grows by the softness to -1, but the cut edge stays at exactly 60.
    batch.AddBox(at, b, {0, 0, 200 * 0.3f, 40});
    float maxX = -1e9, minX = 1e9;
    for (const auto& v : batch.Vertices()) {
        maxX = std::max(maxX, v.x);
        minX = std::min(minX, v.x);
        EXPECT_FLOAT_EQ(v.halfW, 100) << "the distance test still sees the whole box";
    }
    EXPECT_FLOAT_EQ(maxX, 60);
    EXPECT_FLOAT_EQ(minX, -1);
    // Without this the first fill's vertices would remain and the emptiness check would fail.
    batch.Clear();
    batch.AddBox(at, b, {0, 0, 0, 40});
    EXPECT_TRUE(batch.Vertices().empty()) << "an empty fill draws nothing";
}

TEST(UiBatch, ARadialFillCoversItsShareOfTheBoxSweptClockwiseFromTheTop) {
    const engine::Rect r{0, 0, 300, 120};
    // This is 302 * 122 = 36844, so a quarter must cover about 9211. At multiples of a quarter
    // turn the cuts follow the box's centre lines, so the area share equals the amount even though
    // the box is not square.
    const float grown = (300 + 2) * (120 + 2);  // softness 1 on each side
    for (float amount : {0.25f, 0.5f, 0.75f}) {
        UiBatch batch;
        batch.AddRadialBox(render::Placement{}, MakeBox(r, 0, 1), amount);
        EXPECT_NEAR(Area(batch), grown * amount, 1.0) << amount;
    }
    UiBatch quarter;
    quarter.AddRadialBox(render::Placement{}, MakeBox(r, 0, 1), 0.25f);
    for (const auto& v : quarter.Vertices()) {
        EXPECT_GE(v.x, 150 - 1e-3) << "a quarter turn from twelve o'clock lies right of the centre";
        EXPECT_GE(v.y, 60 - 1e-3) << "and above it";
    }
    UiBatch none, whole;
    none.AddRadialBox(render::Placement{}, MakeBox(r), 0);
    whole.AddRadialBox(render::Placement{}, MakeBox(r), 1);
    EXPECT_TRUE(none.Vertices().empty());
    EXPECT_EQ(whole.Vertices().size(), 4u) << "a full turn is the plain box";
}

TEST(UiBatch, ManyShapesSplitIntoSegmentsWhoseIndicesStayBelow65536) {
    UiBatch batch;
    render::Placement at;
    const int boxes = 20000;  // 80000 vertices
    for (int i = 0; i < boxes; ++i) batch.AddBox(at, MakeBox({float(i % 100), float(i / 100), 1, 1}, 0));
    // Four vertices per box make 80000, more than one 16-bit range can address but less than two.
    // The assertion also protects the access to Segments()[1] below.
    ASSERT_EQ(batch.Segments().size(), 2u);
    std::uint32_t indices = 0;
    for (const auto& s : batch.Segments()) {
        // A segment's vertices end where the next one's begin, or at the end of the buffer for the
        // last.
        std::uint32_t count = (&s == &batch.Segments().back() ? batch.Vertices().size() : (&s + 1)->firstVertex) -
                              s.firstVertex;
        EXPECT_LE(count, 65536u);
        // Indices count from their segment's firstVertex, so each must stay below that segment's
        // own vertex count.
        for (std::uint32_t k = 0; k < s.indexCount; ++k) EXPECT_LT(batch.Indices()[s.firstIndex + k], count);
        indices += s.indexCount;
    }
    EXPECT_EQ(indices, batch.Indices().size());
    EXPECT_EQ(batch.Segments()[1].firstVertex % 4, 0u) << "no quad is split between segments";
}

TEST(Placement, TurnedElementsShowTheirPerspectiveAboutTheirOwnPivot) {
    render::Placement flat;
    flat.factor = 0.5f;
    auto p = flat.Project(100, 40);
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.y, 20);
    EXPECT_FLOAT_EQ(p.w, 1);

    // A card at (500, 800) turned about its y axis: by 90 degrees it is edge-on.
    render::Placement card;
    card.factor = 1;
    card.distance = 2000;
    // Local coordinates are offsets from this point, so the card's edges lie at x = -150 and 150.
    card.origin = card.center = {500, 800, 0};
    card.axisX = {0, 0, -1};  // its x axis now points at the viewer
    // Both edges differ from the pivot only in depth, so after the division by w they fall on the
    // same x, 500.
    auto left = card.Project(-150, 0), right = card.Project(150, 0);
    EXPECT_NEAR(left.x / left.w, 500, 1e-3);
    EXPECT_NEAR(right.x / right.w, 500, 1e-3);
    // By 45 degrees: the near edge is larger than the far one, and both are narrower than flat.
    card.axisX = {0.70710678f, 0, -0.70710678f};
    // Both corners share the local height 100, so only their depth can make the projected heights
    // differ. Across, 150 * 0.7071 is about 106 units, which the near edge's enlargement must not
    // bring up to 150.
    auto nearTop = card.Project(150, 100), farTop = card.Project(-150, 100);
    EXPECT_GT(nearTop.y / nearTop.w - 800, farTop.y / farTop.w - 800);
    EXPECT_LT(nearTop.x / nearTop.w - 500, 150);
}

}  // namespace
