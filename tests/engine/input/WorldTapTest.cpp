// Taps on world objects: the main camera's ray through the press, the nearest collider on it, and
// OnTap for that object's components on the release, unless the press was on the interface or the
// finger travelled.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/Collider.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;
using K = PointerInput::Kind;

namespace {
class TapCounter : public ComponentOf<TapCounter> {
public:
    int taps = 0;
    void OnTap() override { ++taps; }
};

struct WorldTapTest : ::testing::Test {
    test::EngineFixture f;
    Camera* cam = nullptr;
    TapCounter *near = nullptr, *far = nullptr, *sphere = nullptr, *underPanel = nullptr;
    void SetUp() override {
        f.Load([&](Scene& s) {
            GameObject& c = s.CreateObject("Main Camera");
            c.transform().SetPosition({0, 10, -10});
            c.transform().LookAt({0, 0, 0});
            cam = &c.AddComponent<Camera>();
            auto box = [&](const char* name, Vec3 at) {
                GameObject& o = s.CreateObject(name);
                o.transform().SetPosition(at);
                o.AddComponent<Collider>();
                return &o.AddComponent<TapCounter>();
            };
            far = box("Horse", {0, 0, 0});
            near = box("Horse", {0, 5, -5});  // on the same ray, nearer the camera
            // On the ground under the screen's bottom-left corner, where an interface panel lies.
            Ray corner = cam->ScreenPointToRay({100, 100});
            underPanel = box("UnderPanel", corner.Point(-corner.origin.y / corner.direction.y));
            GameObject& ball = s.CreateObject("Ball");
            ball.transform().SetPosition({6, 0, 0});
            ball.transform().SetLocalScale({2, 2, 2});
            auto& col = ball.AddComponent<Collider>();
            col.shape = Collider::Shape::Sphere;
            sphere = &ball.AddComponent<TapCounter>();
            // A button-sized image over the bottom-left corner of the screen.
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.transform().EnsureRect();
            canvas.AddComponent<Canvas>();
            GameObject& panel = s.CreateObject("Panel", &canvas);
            RectTransform& r = panel.transform().EnsureRect();
            r.anchorMin = r.anchorMax = {0, 0};
            r.anchoredPosition = {0, 0};
            r.sizeDelta = {400, 400};
            panel.AddComponent<Image>();
        });
        f.Frames(1);
    }
    Vec2 OnScreen(Vec3 world) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Gesture(std::initializer_list<std::pair<K, Vec2>> events) {
        for (auto& [k, p] : events) {
            Pointer::Of(f.rt).Feed(k, p);
            f.Frames(1);
        }
    }
};
}  // namespace

TEST_F(WorldTapTest, ProjectionsAgreeBothWays) {
    Vec2 centre = OnScreen({0, 0, 0});
    EXPECT_NEAR(centre.x, 540, 0.01);
    EXPECT_NEAR(centre.y, 960, 0.01);
    for (Vec3 w : {Vec3{6, 0, 0}, Vec3{-3, 2, 4}, Vec3{1, -1, -2}}) {
        Ray ray = cam->ScreenPointToRay(OnScreen(w));
        Vec3 toPoint = w - ray.origin;
        float along = Vec3::Dot(toPoint, ray.direction);
        EXPECT_NEAR((ray.Point(along) - w).Length(), 0, 1e-3) << w.x << "," << w.y << "," << w.z;
    }
    EXPECT_LT(cam->WorldToScreenPoint({0, 10, -20}).z, 0) << "behind the camera";
}

TEST_F(WorldTapTest, TheNearestColliderOnTheRayIsTappedOnRelease) {
    Vec2 p = OnScreen({0, 0, 0});
    Gesture({{K::Down, p}});
    EXPECT_EQ(near->taps, 0) << "a tap is a press and a release";
    Gesture({{K::Up, p}});
    EXPECT_EQ(near->taps, 1);
    EXPECT_EQ(far->taps, 0);
    auto taps = f.rt.trace().Events("tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0]["object"], "Horse#2");

    Gesture({{K::Down, OnScreen({6, 0.8f, 0})}, {K::Up, OnScreen({6, 0.8f, 0})}});
    EXPECT_EQ(sphere->taps, 1) << "the sphere grows with its object's scale";

    // Not taps: a press that travels, a press on the interface, a disabled collider.
    Gesture({{K::Down, p}, {K::Move, p + Vec2{40, 0}}, {K::Up, p + Vec2{40, 0}}});
    Gesture({{K::Down, {100, 100}}, {K::Up, {100, 100}}});
    EXPECT_EQ(underPanel->taps, 0);
    EventSystem::Of(f.rt).interfaceBlocksWorldTaps = false;
    Gesture({{K::Down, {100, 100}}, {K::Up, {100, 100}}});
    EXPECT_EQ(underPanel->taps, 1);
    near->gameObject().GetComponent<Collider>()->SetEnabled(false);
    Gesture({{K::Down, p}, {K::Up, p}});
    EXPECT_EQ(near->taps, 1);
    EXPECT_EQ(far->taps, 1) << "with the near collider off, the one behind it is hit";
}

TEST_F(WorldTapTest, APausedRuntimeMakesNoWorldTap) {
    const Vec2 p = OnScreen({0, 0, 0});
    f.rt.SetPaused(true);
    Gesture({{K::Down, p}, {K::Up, p}});
    // A press made before the pause and released during it taps nothing either.
    f.rt.SetPaused(false);
    Gesture({{K::Down, p}});
    f.rt.SetPaused(true);
    Gesture({{K::Up, p}});
    EXPECT_EQ(near->taps, 0);
    EXPECT_TRUE(f.rt.trace().Events("tap").empty());
    f.rt.SetPaused(false);
    Gesture({{K::Down, p}, {K::Up, p}});
    EXPECT_EQ(near->taps, 1);
}
