// Transforms: world and local poses, re-parenting with and without keeping the world pose,
// sibling order and rect layout on the canvas.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Checks poses by comparing hand-worked numbers with what transforms and rects report. The objects
// are built without a scene, as a tree under a root that each test owns, and are then moved,
// turned or re-parented in place. Positions are compared within a small tolerance, because
// rotations and scales go through float arithmetic. In the rect test world units are screen
// pixels.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, ReparentKeepsWorldPoseOrLocalPoseOnRequest) {
    GameObject root("Root");
    GameObject& a = root.AddChild("A");
    GameObject& b = root.AddChild("B");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalEulerAngles({0, 90, 0});
    a.transform().SetLocalScale({2, 2, 2});
    GameObject& c = b.AddChild("C");
    c.transform().SetLocalPosition({1, 2, 3});

    // C starts at world (1, 2, 3), as its ancestors are unmoved. To stay there under A, its local
    // position becomes (-1.5, 1, -4.5): the offset (-9, 2, 3) turned back by 90° and halved.
    c.transform().SetParent(&a.transform(), true);
    ExpectNear(c.transform().Position(), {1, 2, 3});
    EXPECT_EQ(c.Parent(), &a);

    GameObject& d = b.AddChild("D");
    d.transform().SetLocalPosition({1, 0, 0});
    d.transform().SetParent(&a.transform(), false);
    ExpectNear(d.transform().LocalPosition(), {1, 0, 0});
    // Under A (at x 10, turned 90° about y, scaled 2): local +x lands at world -z, doubled.
    ExpectNear(d.transform().Position(), {10, 0, -2});
}

TEST(TransformTest, EulerAnglesRoundTripAndForwardFollowsYaw) {
    GameObject o;
    o.transform().SetEulerAngles({30, 45, 0});
    ExpectNear(o.transform().EulerAngles(), {30, 45, 0});
    o.transform().SetEulerAngles({0, 90, 0});
    ExpectNear(o.transform().Forward(), {1, 0, 0});
    // LookAt takes a point, not a direction; seen from the origin, (0, 0, -5) gives the unit
    // direction (0, 0, -1).
    o.transform().LookAt({0, 0, -5});
    ExpectNear(o.transform().Forward(), {0, 0, -1});
}

TEST(TransformTest, SiblingOrderCanBeChanged) {
    GameObject root;
    root.AddChild("a");
    root.AddChild("b");
    GameObject& c = root.AddChild("c");
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(root.Children()[0]->Name(), "c");
    EXPECT_EQ(c.transform().SiblingIndex(), 0);
    c.transform().SetAsLastSibling();
    EXPECT_EQ(root.Children()[2]->Name(), "c");
    // The order is a, b, c here; moving a to index 1 gives b, a, c.
    root.Children()[0]->transform().SetSiblingIndex(1);
    EXPECT_EQ(root.Children()[0]->Name(), "b");
}

TEST(TransformTest, RectPositionFollowsAnchorsAndPivotInScreenPixels) {
    GameObject canvas("Canvas");
    auto& cr = canvas.transform().EnsureRect();
    cr.pivot = {0, 0};
    cr.sizeDelta = {1080, 1920};
    GameObject& bar = canvas.AddChild("Bar");
    auto& r = bar.transform().EnsureRect();
    r.anchorMin = r.anchorMax = {0.5f, 0};  // bottom centre
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {800, 60};
    r.anchoredPosition = {0, 200};
    // The anchor is at (0.5 * 1080, 0) = (540, 0), plus the offset (0, 200). The left edge checked
    // below lies half the width further left, 540 - 400 = 140.
    ExpectNear(bar.transform().Position(), {540, 200, 0});
    Rect wr = r.WorldRect();
    EXPECT_NEAR(wr.x, 140, 1e-3);
    EXPECT_NEAR(wr.width, 800, 1e-3);
    // Stretched across the parent: the size follows the parent's.
    GameObject& fill = canvas.AddChild("Fill");
    auto& fr = fill.transform().EnsureRect();
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    fr.sizeDelta = {-40, -40};
    // With spread anchors sizeDelta is added to the span between them: 1080 * (1 - 0) - 40 = 1040.
    EXPECT_NEAR(fr.Size().x, 1040, 1e-3);
    ExpectNear(fill.transform().Position(), {540, 960, 0});
    // Setting the world position moves the anchored position.
    bar.transform().SetPosition({600, 300, 0});
    // 600 - 540 = 60, again measured from the anchor.
    EXPECT_NEAR(r.anchoredPosition.x, 60, 1e-3);
    EXPECT_NEAR(r.anchoredPosition.y, 300, 1e-3);
}
