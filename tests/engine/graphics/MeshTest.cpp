// Meshes baked from shapes: closed primitives whose faces all turn outward (the renderer culls the
// others), bounds and flat normals that follow each shape's size, turn and offset (mirrored ones
// included), colours per shape, unlit shapes without normals, and ids that never repeat.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/PrimitiveMesh.h"

namespace {
using engine::Color;
using engine::Mesh;
using engine::Shape;
using engine::Vec3;

// The tests work geometry out again from the triangles a mesh hands back and compare it with what
// the shape asks for. Unit primitives are checked first for closed surfaces and outward faces,
// then meshes baked from sized, turned, moved and mirrored shapes for bounds and normals. Later
// tests cover how several shapes join into one vertex list, and the ids and bounds of meshes,
// empty ones included. Baked positions and bounds are mostly compared with a small tolerance
// because turning a shape leaves rounding errors.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST(PrimitiveMesh, EverySolidIsClosedAndEveryFaceTurnsOutward) {
    for (Shape::Kind kind : {Shape::Kind::Box, Shape::Kind::Cylinder, Shape::Kind::Cone, Shape::Kind::Sphere}) {
        // 3 is the coarsest outline that still encloses a volume; the larger counts check that the
        // seam closes at finer divisions too.
        for (int sides : {3, 8, 32}) {
            const auto& mesh = engine::PrimitiveMesh::Get(kind, sides);
            ASSERT_FALSE(mesh.empty());
            ASSERT_EQ(mesh.size() % 3, 0u);
            // Every edge a->b must be met once the other way round by a neighbouring face.
            auto key = [](Vec3 p) {
                // Rounds to a grid of 1/10000, so that corners computed by different faces with
                // tiny differences become the same key. Whole numbers also make -0 and 0 equal.
                return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
            };
            // Counts each edge by direction: a to b and b to a are separate entries.
            std::map<std::pair<decltype(key(Vec3{})), decltype(key(Vec3{}))>, int> edges;
            for (size_t i = 0; i < mesh.size(); i += 3) {
                Vec3 a = mesh[i], b = mesh[i + 1], c = mesh[i + 2];
                Vec3 n = Vec3::Cross(b - a, c - a);
                Vec3 centre = (a + b + c) / 3;
                // The solids are convex and centred on the origin, so a face's centre also points
                // outward from the middle. A face with no area would give 0 and fail as well.
                EXPECT_GT(Vec3::Dot(n, centre), 0) << "kind " << int(kind) << " sides " << sides << " face " << i / 3;
                for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) edges[{key(p), key(q)}]++;
                for (Vec3 p : {a, b, c}) {
                    // Primitives fit in a cube of side 1 about the origin, which is what lets a
                    // shape's size act as its full extent.
                    EXPECT_LE(std::abs(p.x), 0.5f + 1e-5f);
                    EXPECT_LE(std::abs(p.y), 0.5f + 1e-5f);
                    EXPECT_LE(std::abs(p.z), 0.5f + 1e-5f);
                }
            }
            for (auto& [edge, count] : edges) {
                // Neighbouring faces wound the same way run along their shared edge in opposite
                // directions. A count of 2 means a doubled or flipped face, and a missing reverse
                // means a hole.
                EXPECT_EQ(count, 1) << "kind " << int(kind) << ": an edge used twice the same way";
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "kind " << int(kind) << ": an open edge";
            }
        }
    }
    // The plane is a single sheet with open edges, so only its facing is checked.
    const auto& plane = engine::PrimitiveMesh::Get(Shape::Kind::Plane, 8);
    for (size_t i = 0; i < plane.size(); i += 3)
        EXPECT_GT(Vec3::Cross(plane[i + 1] - plane[i], plane[i + 2] - plane[i]).y, 0) << "the plane faces up";
}

// Builds a shape from its kind and placement; colour, shading, segments and visibility keep their
// defaults until a test sets them.
Shape Make(Shape::Kind kind, Vec3 size, Vec3 offset = {}, Vec3 rotation = {}) {
    Shape s;
    s.kind = kind;
    s.size = size;
    s.offset = offset;
    s.rotation = rotation;
    return s;
}

TEST(Mesh, AShapesBoundsAndNormalsFollowItsSizeTurnAndOffsetAndStayOutwardWhenMirrored) {
    struct Case {
        const char* what;
        Shape shape;
        Vec3 min, max;
    };
    // The expected bounds are worked out by hand. The first box is 2 wide about x = 1, so it spans
    // 0 to 2; a quarter turn about y swaps its extents 2 and 4 between x and z. A cone 3 high
    // turned about z lies along x from -1.5 to 1.5. One negative size reverses the winding of each
    // triangle and two restore it, so the mirrored cases cover both an odd and an even number of
    // flips.
    const Case cases[] = {
        {"a stretched box off the origin", Make(Shape::Kind::Box, {2, 1, 4}, {1, 0, 0}), {0, -0.5f, -2}, {2, 0.5f, 2}},
        {"the box turned a quarter about y", Make(Shape::Kind::Box, {2, 1, 4}, {}, {0, 90, 0}), {-2, -0.5f, -1},
         {2, 0.5f, 1}},
        {"a box mirrored along x", Make(Shape::Kind::Box, {-2, 1, 1}, {0, 3, 0}), {-1, 2.5f, -0.5f}, {1, 3.5f, 0.5f}},
        {"a cone stood on its side", Make(Shape::Kind::Cone, {1, 3, 1}, {}, {0, 0, 90}), {-1.5f, -0.5f, -0.5f},
         {1.5f, 0.5f, 0.5f}},
        {"a flat sphere mirrored twice", Make(Shape::Kind::Sphere, {-2, -0.5f, 2}), {-1, -0.25f, -1}, {1, 0.25f, 1}},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::FromShapes({c.shape});
        ExpectNear(mesh->BoundsMin(), c.min, c.what);
        ExpectNear(mesh->BoundsMax(), c.max, c.what);
        // Taken from the expected bounds rather than the mesh, so a misplaced mesh cannot shift
        // the point its faces are judged against.
        const Vec3 centre = (c.min + c.max) * 0.5f;
        const auto& v = mesh->Vertices();
        // Baking neither drops nor adds corners: the count must match the primitive with the
        // shape's own number of segments.
        ASSERT_EQ(v.size(), engine::PrimitiveMesh::Get(c.shape.kind, c.shape.segments).size()) << c.what;
        for (size_t i = 0; i < v.size(); i += 3) {
            Vec3 winding = Vec3::Cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
            Vec3 faceCentre = (v[i].position + v[i + 1].position + v[i + 2].position) / 3;
            // Flat shading: one unit normal per face, along its winding, pointing out of the solid.
            EXPECT_NEAR(v[i].normal.Length(), 1, 1e-4) << c.what;
            // The normal and the winding are checked against each other and then against the
            // solid, because flipping only one of them would light a face from the wrong side or
            // have it culled.
            EXPECT_GT(Vec3::Dot(winding, v[i].normal), 0) << c.what << ": the normal against the winding";
            EXPECT_GT(Vec3::Dot(v[i].normal, faceCentre - centre), 0) << c.what << ": face " << i / 3 << " inward";
            EXPECT_EQ(v[i].normal, v[i + 1].normal) << c.what;
            EXPECT_EQ(v[i].normal, v[i + 2].normal) << c.what;
        }
    }
}

TEST(Mesh, ShapesKeepTheirColoursUnlitOnesHaveNoNormalAndHiddenOnesAreLeftOut) {
    Shape body = Make(Shape::Kind::Box, {1, 1, 1});
    body.color = {1, 0, 0, 1};
    Shape glow = Make(Shape::Kind::Sphere, {0.5f, 0.5f, 0.5f}, {0, 2, 0});
    glow.color = {0, 1, 0, 0.5f};
    glow.flatShading = false;
    glow.segments = 6;
    // Placed far off and made large, so that baking it by mistake would stretch the bounds to x =
    // 24.5.
    Shape hidden = Make(Shape::Kind::Cylinder, {9, 9, 9}, {20, 0, 0});
    hidden.visible = false;
    auto mesh = Mesh::FromShapes({body, hidden, glow});
    const size_t boxCount = engine::PrimitiveMesh::Get(Shape::Kind::Box, 8).size();
    const auto& v = mesh->Vertices();
    ASSERT_EQ(v.size(), boxCount + engine::PrimitiveMesh::Get(Shape::Kind::Sphere, 6).size());
    for (size_t i = 0; i < v.size(); ++i) {
        // Shapes are baked in list order, so the box's corners come first and the rest belong to
        // the glow.
        bool isBody = i < boxCount;
        EXPECT_EQ(v[i].color, isBody ? body.color : glow.color) << i;
        if (!isBody) {
            EXPECT_EQ(v[i].normal, Vec3{}) << "the glow is unlit";
        }
    }
    ExpectNear(mesh->BoundsMin(), {-0.5f, -0.5f, -0.5f}, "the hidden cylinder is not in the bounds");
    // The sphere is 0.5 across and centred at y = 2, so its top is at 2.25; x and z still come
    // from the box.
    ExpectNear(mesh->BoundsMax(), {0.5f, 2.25f, 0.5f}, "the glow is");
}

TEST(Mesh, MeshesHaveTheirOwnIdsAndEmptyOnesDrawNothing) {
    std::set<std::uint64_t> ids;
    // Only the id is kept from each round, so a number handed out a second time would leave the
    // set smaller than 50.
    for (int i = 0; i < 50; ++i) ids.insert(Mesh::FromShapes({Make(Shape::Kind::Box, {1, 1, 1})})->Id());
    EXPECT_EQ(ids.size(), 50u) << "the same shapes baked twice are two meshes";
    EXPECT_EQ(ids.count(0), 0u);

    auto empty = Mesh::FromShapes({});
    EXPECT_TRUE(empty->Vertices().empty());
    // With no corners to measure, the bounds must be zero and not the extreme values a search for
    // a minimum would start from.
    EXPECT_EQ(empty->BoundsMin(), Vec3{});
    EXPECT_EQ(empty->BoundsMax(), Vec3{});

    // A trailing incomplete triangle is dropped, with its corner out of the bounds.
    auto given = Mesh::FromVertices({{{0, 0, 0}, {0, 0, 1}, Color{}}, {{1, 0, 0}, {0, 0, 1}, Color{}},
                                     {{0, 1, 0}, {0, 0, 1}, Color{}}, {{5, 5, 5}, {}, Color{}}});
    EXPECT_EQ(given->Vertices().size(), 3u);
    EXPECT_EQ(given->BoundsMax(), (Vec3{1, 1, 0}));
}

}  // namespace
