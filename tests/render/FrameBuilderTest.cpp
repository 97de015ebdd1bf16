// What a frame is made of, built without GL: the interface painted in the tree's order, faded by
// canvas groups, posed by 3-D turns, bars and fills at their values; the world's shapes as placed
// unit primitives; bars over the world far to near; and a steady frame that allocates nothing.
// (The meshes' draw list has its own tests, in MeshDrawListTest.)
#include <gtest/gtest.h>

#include <tuple>

#include "AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/graphics/BillboardBar.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Shape.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "render/FrameBuilder.h"
#include "render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace {
using engine::Color;
using render::UiMode;

// Loads the real assets once per test, then lets a test fill the scene, call Build and read the
// vertices back through Ui. The builder is declared after font, sprites and style, which it is
// made from, so it is destroyed before them.
struct FrameTest : ::testing::Test, test::EngineFixture {
    render::FontAtlas font;
    engine::SpriteLibrary sprites;
    render::RenderStyle style;
    std::unique_ptr<render::FrameBuilder> builder;

    FrameTest() {
        std::string error;
        std::vector<std::string> warnings;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is reported and the test still runs on.
        EXPECT_TRUE(render::Renderer::LoadAssets(test::AssetsDir(), font, sprites, style, error, warnings)) << error;
        builder = std::make_unique<render::FrameBuilder>(font, sprites, style);
        // The same size as Build passes to the builder; the pixel positions expected in the tests
        // are worked out from it, so all of them change together.
        rt.screen().width = 540;
        rt.screen().height = 960;
    }
    // Builds a scene from layout elements (JSON text of a list), then one frame.
    void LoadLayout(const std::string& elements, const std::function<void(engine::Scene&)>& extra = {}) {
        // The elements have no parent, and extra runs after them, so it can add objects to the
        // finished layout. A layout error returns from this lambda only: extra is skipped, but the
        // calling test goes on.
        Load([&](engine::Scene& s) {
            std::vector<std::string> errors;
            for (const auto& e : nlohmann::json::parse(elements)) engine::Layout::Build(s, nullptr, e, "test", errors);
            ASSERT_TRUE(errors.empty()) << errors.front();
            if (extra) extra(s);
        });
    }
    void Build() { builder->Build(rt, 540, 960); }
    const std::vector<render::UiVertex>& Ui() { return builder->Ui().Vertices(); }
    size_t CountMode(UiMode m) {
        size_t n = 0;
        // The mode is stored in the vertex as a float, hence the cast. This counts vertices, four
        // to a quad, not quads.
        for (const auto& v : Ui()) n += v.mode == static_cast<float>(m);
        return n;
    }
};

// A printf format whose one %s takes the child elements; any other percent sign added here would
// have to be doubled. Anchored and pivoted at the corner, the canvas measures 1080 x 1920 units,
// twice the window each way.
const char* kCanvas = R"({"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                          "size": [1080, 1920]}, "children": [%s]})";
std::string OnCanvas(const std::string& children) {
    char buf[4096];
    // Percent signs within children are copied as they are, being an argument and not the format.
    // Text beyond 4095 characters in all is cut off, which would leave JSON that does not parse.
    std::snprintf(buf, sizeof buf, kCanvas, children.c_str());
    return std::string("[") + buf + "]";
}

TEST_F(FrameTest, TheInterfaceScalesToTheWindowAndDrawsParentsBeforeChildren) {
    LoadLayout(OnCanvas(R"({"name": "Back", "rect": {"anchor": [0.5, 0.5], "size": [400, 200]},
                            "image": {"color": "#FF0000FF"},
                            "children": [{"name": "Front", "rect": {"anchor": [0.5, 0.5], "size": [100, 100]},
                                          "image": {"color": "#00FF00FF"}}]})"));
    Build();
    ASSERT_EQ(Ui().size(), 8u);
    EXPECT_EQ(render::UnpackColor(Ui()[0].color), (Color{1, 0, 0, 1}));
    // Each image is one quad of four vertices, so vertex 4 is the first of the second quad, the
    // child's.
    EXPECT_EQ(render::UnpackColor(Ui()[4].color), (Color{0, 1, 0, 1}));
    // 1080 x 1920 on 540 x 960: half a pixel per unit; the back image spans 440..640 units.
    float minX = 1e9, maxX = -1e9;
    for (int i = 0; i < 4; ++i) minX = std::min(minX, Ui()[i].x), maxX = std::max(maxX, Ui()[i].x);
    // Centred in 1080 units, an image 400 wide starts at 540 - 200 = 340 and ends at 740; halved,
    // that is 170 and 370 pixels. The tolerance allows an edge to lie about a pixel off.
    EXPECT_NEAR(minX, 170, 1.01);
    EXPECT_NEAR(maxX, 370, 1.01);
}

TEST_F(FrameTest, CanvasGroupsFadeTheirSubtreeAndInactiveElementsAreNotDrawn) {
    LoadLayout(OnCanvas(R"({"name": "Group", "canvasGroup": {"alpha": 0.5},
                            "children": [{"name": "Img", "image": {"color": "#FFFFFFFF"}},
                                         {"name": "Hidden", "active": false, "image": {"color": "#FFFFFFFF"}}]},
                           {"name": "Gone", "canvasGroup": {"alpha": 0},
                            "children": [{"name": "Img", "image": {"color": "#FFFFFFFF"}},
                                         {"name": "Label", "text": {"text": "hidden"}}]})"));
    Build();
    // An inactive element and a group at alpha 0 must add no vertices at all, rather than fully
    // transparent ones.
    ASSERT_EQ(Ui().size(), 4u) << "only the half-faded image";
    // The tolerance covers the rounding of the packed colour.
    EXPECT_NEAR(render::UnpackColor(Ui()[0].color).a, 0.5f, 0.01f);
}

TEST_F(FrameTest, SlidersFillToTheirValueAndLabelsDrawOneQuadPerVisibleCharacter) {
    LoadLayout(OnCanvas(R"({"name": "Bar", "rect": {"anchor": [0.5, 0.5], "size": [800, 60]},
                            "slider": {"min": 0, "max": 1, "value": 0.5}},
                           {"name": "Text", "rect": {"anchor": [0.5, 0.8], "size": [800, 100]},
                            "text": {"text": "50 %", "size": 48}})"));
    Build();
    EXPECT_EQ(CountMode(UiMode::Text), 3u * 4) << "'5', '0', '%'; the space draws nothing";
    // The track, the fill (cut at half of the inset track) and its shine.
    std::vector<const render::UiVertex*> shapes;
    for (const auto& v : Ui())
        if (v.mode == static_cast<float>(UiMode::Shape)) shapes.push_back(&v);
    ASSERT_EQ(shapes.size(), 12u);
    float fillRight = -1e9;
    // Quads come in drawing order: vertices 0 to 3 are the track, 4 to 7 the fill, 8 to 11 the
    // shine.
    for (int i = 4; i < 8; ++i) fillRight = std::max(fillRight, shapes[i]->x);
    const float inset = 60 * 0.12f;
    const float softEdge = 1;  // a pixel beyond the fill's rounded end
    // The bar starts at 540 - 400 = 140 units and the inset is 7.2, so the half-full end is 140 +
    // 7.2 + 785.6 / 2 = 540 units. At half a pixel per unit that is 270, and the soft edge makes
    // it 271.
    EXPECT_NEAR(fillRight, (140 + inset + (800 - 2 * inset) * 0.5f) * 0.5f + softEdge, 0.01);

    // The scene is kept and only the value changes, so the next Build must read it afresh; fill
    // and shine both drop out at zero.
    rt.Find("Canvas/Bar")->GetComponent<engine::Slider>()->SetValue(0);
    Build();
    size_t shapesAtZero = CountMode(UiMode::Shape);
    EXPECT_EQ(shapesAtZero, 4u) << "an empty bar is its track alone";
}

TEST_F(FrameTest, AnElementTurnedEdgeOnOnItsYAxisIsALine) {
    LoadLayout(OnCanvas(R"({"name": "Card", "rect": {"anchor": [0.5, 0.5], "size": [300, 400]},
                            "image": {"color": "#FFFFFFFF", "radius": 20}})"));
    rt.Find("Canvas/Card")->transform().SetLocalEulerAngles({0, 90, 0});
    Build();
    ASSERT_EQ(Ui().size(), 4u);
    // A turned element carries its perspective in w, so x must be divided by it to give pixels.
    // The pivot is mid-canvas: 540 units, or 270 pixels.
    for (const auto& v : Ui()) EXPECT_NEAR(v.x / v.w, 270, 0.6) << "every corner at the card's pivot";
    rt.Find("Canvas/Card")->transform().SetLocalEulerAngles({0, 180, 0});
    Build();
    // Face down: mirrored, the left corner now on the right.
    EXPECT_GT(Ui()[0].x / Ui()[0].w, 270);
}

TEST_F(FrameTest, CanvasesAreDrawnBySortingOrder) {
    Load([&](engine::Scene& s) {
        std::vector<std::string> errors;
        // High is built first, so creation order would put red first; only the sorting orders, 1
        // before 5, bring blue to the front of the list.
        for (const char* name : {"High", "Low"}) {
            auto& root = engine::Layout::Build(
                s, nullptr,
                nlohmann::json::parse(std::string(R"({"name": ")") + name +
                                      R"(", "children": [{"name": "Img", "image": {"color": ")" +
                                      (name[0] == 'H' ? "#FF0000FF" : "#0000FFFF") + R"("}}]})"),
                "test", errors);
            root.AddComponent<engine::Canvas>().sortingOrder = name[0] == 'H' ? 5 : 1;
        }
    });
    Build();
    ASSERT_EQ(Ui().size(), 8u);
    EXPECT_EQ(render::UnpackColor(Ui()[0].color), (Color{0, 0, 1, 1})) << "the low canvas first, under the high one";
}

// ---- World ----

engine::GameObject& Camera(engine::Scene& s) {
    auto& cam = s.CreateObject("Camera");
    // Placed above and behind the origin and looking at it: a point at the origin falls
    // mid-screen, and along the z axis a larger z, from -4 to 6 in these tests, is farther away.
    // The world tests count on both.
    cam.transform().SetPosition({0, 10, -10});
    cam.transform().LookAt({0, 0, 0});
    cam.AddComponent<engine::Camera>();
    return cam;
}

// The instance that maps the unit box's corners where the shape's box lies.
TEST_F(FrameTest, ShapesAreDrawnAsTheirKindsUnitPrimitivePlacedTintedAndMirroredAsTheirObjects) {
    // Filled while the scene loads and kept, so that the test can compare tints with the
    // components and later hide one of them.
    engine::Shape* shapes[2] = {};
    Load([&](engine::Scene& s) {
        Camera(s);
        for (int i = 0; i < 2; ++i) {
            auto& o = s.CreateObject(i ? "Mirrored" : "Box");
            o.transform().SetPosition({i ? 2.0f : -2.0f, 0, 0});
            // A negative scale on one axis turns the box inside out, so it cannot share a group
            // with the plain one although both use the same unit box.
            if (i) o.transform().SetLocalScale({-1, 1, 1});
            shapes[i] = &o.AddComponent<engine::Shape>();
            shapes[i]->color = {1, 0.5f, 0.25f, 1};
            shapes[i]->size = {1, 2, 0.5f};
            shapes[i]->offset = {0, 1, 0};
        }
    });
    Build();
    const auto& w = builder->World();
    ASSERT_EQ(w.groups.size(), 2u) << "one unit box, drawn plainly and mirrored";
    // The plain group is expected first, which lets g index both the groups and the shapes below.
    for (int g = 0; g < 2; ++g) {
        const render::MeshGroup& group = w.groups[g];
        ASSERT_EQ(group.count, 1u);
        EXPECT_EQ(group.mirrored, g == 1);
        const render::MeshInstance& i = w.instances[group.first];
        EXPECT_EQ(i.tint, shapes[g]->color);
        EXPECT_EQ(i.overlay.a, 0);
        const float x = g ? 2.0f : -2.0f;
        // A corner of the unit box goes through size, offset, scale and position. For the plain
        // box x is -2 + 0.5 = -1.5, y is 1 + 2 * 0.5 = 2 and z is 0.5 * 0.5 = 0.25; the mirrored
        // one has its x at 2 - 0.5 = 1.5.
        engine::Vec3 top = i.Transform({0.5f, 0.5f, 0.5f});
        EXPECT_NEAR(top.x, x + (g ? -0.5f : 0.5f), 1e-5);
        EXPECT_NEAR(top.y, 2, 1e-5);
        EXPECT_NEAR(top.z, 0.25f, 1e-5);
    }
    // Two separate ways out of the frame: the component's own flag, and the object being inactive.
    shapes[0]->visible = false;
    rt.Find("Mirrored")->SetActive(false);
    Build();
    EXPECT_TRUE(builder->World().Empty());
}

TEST_F(FrameTest, BarsOverTheWorldAreDrawnFarToNearAtTheirFill) {
    Load([&](engine::Scene& s) {
        Camera(s);
        for (int i = 0; i < 2; ++i) {
            auto& o = s.CreateObject(i ? "Near" : "Far");
            // From the camera at (0, 10, -10), z = 6 is about 18.9 units away and z = -4 about
            // 11.7.
            o.transform().SetPosition({0, 0, i ? -4.0f : 6.0f});
            auto& bar = o.AddComponent<engine::BillboardBar>();
            bar.fillAmount = i ? 0.25f : 1.0f;
            bar.fillColor = i ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
        }
    });
    Build();
    // Each bar: its back, then its fill.
    ASSERT_EQ(Ui().size(), 16u);
    // With four vertices a quad, the far bar's back is at 0 and its fill at 4; the near bar's back
    // is at 8 and its fill at 12.
    EXPECT_NEAR(render::UnpackColor(Ui()[4].color).g, 1, 0.2) << "the far (green) bar first";
    EXPECT_NEAR(render::UnpackColor(Ui()[12].color).r, 1, 0.2);
    float backLeft = 1e9, backRight = -1e9, fillRight = -1e9;
    for (int i = 8; i < 12; ++i) backLeft = std::min(backLeft, Ui()[i].x), backRight = std::max(backRight, Ui()[i].x);
    for (int i = 12; i < 16; ++i) fillRight = std::max(fillRight, Ui()[i].x);
    // The fill's share is measured against the bar's own back, so the bar's size on screen does
    // not matter; 0.4 rather than 0.25 leaves room for margins and soft edges.
    EXPECT_LT(fillRight - backLeft, (backRight - backLeft) * 0.4f) << "a quarter-full bar";
}

TEST_F(FrameTest, ABarsTrailingFillShowsBehindItsFillAndItsAlphaFadesTheWholeBar) {
    engine::BillboardBar* bar = nullptr;
    Load([&](engine::Scene& s) {
        Camera(s);
        bar = &s.CreateObject("Unit").AddComponent<engine::BillboardBar>();
        bar->fillAmount = 0.25f;
        bar->effectVisible = true;
        bar->SetEffectAmount(0.75f);
        bar->effectColor = {1, 1, 1, 1};
        bar->alpha = 0.5f;
    });
    Build();
    // The back, the trailing fill, then the fill over it.
    ASSERT_EQ(Ui().size(), 12u);
    // The right edge of a quad by its place in the drawing order: 0 is the back, 1 the trail, 2
    // the fill.
    auto right = [&](int quad) {
        float x = -1e9;
        for (int i = quad * 4; i < quad * 4 + 4; ++i) x = std::max(x, Ui()[i].x);
        return x;
    };
    float left = 1e9;
    for (int i = 0; i < 4; ++i) left = std::min(left, Ui()[i].x);
    const float width = right(0) - left;
    EXPECT_NEAR((right(1) - left) / width, 0.75f, 0.05f) << "the trail reaches its amount";
    EXPECT_NEAR((right(2) - left) / width, 0.25f, 0.05f);
    EXPECT_EQ(render::UnpackColor(Ui()[4].color).r, 1) << "the trail in its own colour";
    // Every vertex is checked, since the alpha must reach back, trail and fill alike; one step of
    // 1/255 is allowed for rounding.
    for (int i = 0; i < 12; ++i)
        EXPECT_LE(render::UnpackColor(Ui()[i].color).a, 0.5f + 1 / 255.0f) << "vertex " << i << " not faded";

    // Each row sets all three properties, so none carries over from the row before. A hidden trail
    // leaves back and fill, 8 vertices; so does a trail of 0.1, which lies wholly under the fill
    // of 0.25; alpha 0 draws nothing.
    for (auto [visible, effect, alpha, vertices] : {std::tuple{false, 0.75f, 1.0f, 8u}, {true, 0.1f, 1.0f, 8u},
                                                     {true, 0.75f, 0.0f, 0u}}) {
        bar->effectVisible = visible;
        bar->SetEffectAmount(effect);
        bar->alpha = alpha;
        Build();
        EXPECT_EQ(Ui().size(), vertices) << "shown " << visible << ", trail " << effect << ", alpha " << alpha;
    }
}

TEST_F(FrameTest, AWorldSpaceCanvasIsDrawnWhereItsUnitStandsAndNotAsScreenInterface) {
    Load([&](engine::Scene& s) {
        Camera(s);
        auto& unit = s.CreateObject("Unit");
        unit.transform().SetPosition({0, 0, 0});
        std::vector<std::string> errors;
        // The unit is the canvas's parent, so the canvas follows its place. A size of 100 x 20 at
        // scale 0.01 makes it 1 x 0.2 world units.
        auto& canvas = engine::Layout::Build(
            s, &unit,
            nlohmann::json::parse(R"({"name": "HealthCanvas", "rect": {"size": [100, 20]}, "scale": [0.01, 0.01],
                                      "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "size": [0, 0]}, "image": {"color": "#FF0000FF"}}]})"),
            "test", errors);
        canvas.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    });
    Build();
    ASSERT_EQ(Ui().size(), 4u);
    // One world unit wide at the unit's place: the camera looks at it, so it is drawn mid-screen.
    float cx = 0, cy = 0;
    // Adds a quarter of each corner's pixel position, which gives the quad's centre; this holds
    // only for the four vertices asserted above.
    for (const auto& v : Ui()) cx += v.x / v.w / 4, cy += v.y / v.w / 4;
    EXPECT_NEAR(cx, 270, 2);
    EXPECT_NEAR(cy, 480, 2);
    // A world-space canvas still goes into the interface's vertices and adds nothing to the
    // world's mesh instances.
    EXPECT_TRUE(builder->World().Empty());
}

TEST_F(FrameTest, ASteadyFrameAllocatesNothing) {
    // Mixes many kinds of drawing, with sprite, shadow, border, text beyond ASCII, slider and
    // radial fill, so that an allocation in any of their paths shows up in the count.
    LoadLayout(OnCanvas(R"({"name": "Panel", "rect": {"anchor": [0.5, 0.5], "size": [600, 400]},
                            "image": {"sprite": "WorldMap", "radius": 30, "shadow": true, "border": 4},
                            "children": [{"name": "Label", "text": {"text": "Kingsroll — ßüé 100%", "size": 48}},
                                         {"name": "Bar", "slider": {"value": 0.3}},
                                         {"name": "Ring", "image": {"fill": 0.6, "fillMethod": "Radial"}}]})"),
               [](engine::Scene& s) {
                   Camera(s);
                   // One mesh is shared by all thirty parts.
                   auto mesh = engine::Mesh::FromShapes({engine::Shape{}});
                   for (int i = 0; i < 30; ++i) {
                       auto& u = s.CreateObject("Unit" + std::to_string(i));
                       // A grid of six columns and five rows: i = 13 gives x = 13 % 6 - 3 = -2
                       // and, by whole division, z = 13 / 6 = 2.
                       u.transform().SetPosition({float(i % 6) - 3, 0, float(i / 6)});
                       u.AddComponent<engine::Shape>().kind = engine::Shape::Kind::Sphere;
                       u.AddChild("Part").AddComponent<engine::MeshRenderer>().mesh = mesh;
                       u.AddComponent<engine::BillboardBar>();
                   }
                   auto& fx = s.CreateObject("Fx").AddComponent<engine::ParticleEmitter>();
                   // Emission starts by itself and does not end, so particles are there in the
                   // measured frame.
                   fx.playOnCreate = true;
                   fx.looping = true;
                   fx.rate = 30;
               });
    // The frames give the emitter time to fill, and the two builds let buffers grow to the size
    // this scene needs; without them the first growth would be counted.
    Frames(10);
    Build();
    Build();
    long allocations = 0;
    {
        // The count covers the whole process while the counter lives, so the scope holds the build
        // alone and the result is copied out; the checks, which may allocate, come after it.
        test::AllocationCounter counter;
        Build();
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    // Thirty shapes and thirty mesh parts; bars and particles are not in this list. With the next
    // check it proves that the frame without allocations was a full one, not an empty one.
    EXPECT_EQ(builder->World().instances.size(), 60u);
    EXPECT_FALSE(builder->World().transparent.empty());
}

}  // namespace
