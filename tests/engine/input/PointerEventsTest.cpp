// The pointer as the puzzle relies on it: drag begin, steps and end on the element under the press,
// a drop test on the release frame that still sees the dragged element above the slot, before the
// element's own release 0.05 s later; button clicks; the per-frame pointer state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;
using K = PointerInput::Kind;

namespace {
// The tests feed pointer events to a scene of canvas elements, run frames and check what reached
// the elements. Feed puts an event in a queue that the next frame takes up, so state and callbacks
// change when a frame runs, not at the feed. DragProbe and DropProbe write to this shared log, and
// one comparison of it then covers both the order of calls and their frames. SetUp empties the
// log, since it outlives a single test.
std::vector<std::string> g_log;

std::string At(Runtime& rt, const std::string& what) { return what + "@" + std::to_string(rt.time().frame); }

// A die: follows the pointer while dragged, lets go 0.05 s after the drag ends.
class DragProbe : public ComponentOf<DragProbe>, public IDragHandler {
public:
    // Invoke finds the method by this name, so the two strings must match.
    DragProbe() { BindMethod("Release", &DragProbe::Release); }
    void OnBeginDrag(const PointerEventData&) override { g_log.push_back(At(runtime(), "begin")); }
    void OnDrag(const PointerEventData& e) override {
        g_log.push_back(At(runtime(), "drag"));
        // Keeping the element under the pointer is what lets the drop test find it above the slot.
        transform().SetPosition({e.position.x, e.position.y, 0});
    }
    void OnEndDrag(const PointerEventData&) override {
        g_log.push_back(At(runtime(), "end"));
        Invoke("Release", 0.05f);
    }
    void Release() { g_log.push_back(At(runtime(), "release")); }
};

// A slot: on the release frame, asks for everything under the pointer.
class DropProbe : public ComponentOf<DropProbe> {
public:
    // Runs after the drag's end was reported in the same frame, and 0.05 s before the element's
    // own release, so the element is still where it was dropped.
    void OnUpdate() override {
        Pointer& p = Pointer::Of(runtime());
        if (!p.ReleasedThisFrame()) return;
        std::string names;
        for (auto& hit : EventSystem::Of(runtime()).RaycastAll(p.Position())) names += hit.gameObject->Name() + " ";
        g_log.push_back(At(runtime(), "drop test: " + names));
    }
};

// With both anchors at 0, 0, pos is the element's centre measured from its parent's lower left
// corner, and the Image makes it a target for raycasts. Creation order matters, as a later sibling
// lies above an earlier one.
GameObject& Element(Scene& s, GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject& o = s.CreateObject(name, parent);
    RectTransform& r = o.transform().EnsureRect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    o.AddComponent<Image>();
    return o;
}

struct PointerEventsTest : ::testing::Test {
    test::EngineFixture f;
    GameObject* canvas = nullptr;
    void SetUp() override { g_log.clear(); }
    // Uses up one frame after loading, so a test that counts frames must take its start number
    // after this call.
    void Build(const std::function<void(Scene&, GameObject&)>& more) {
        f.Load([&](Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->transform().EnsureRect();
            canvas->AddComponent<Canvas>();
            more(s, *canvas);
        });
        f.Frames(1);
    }
    void Feed(K kind, Vec2 p) { Pointer::Of(f.rt).Feed(kind, p); }
    void Frame(K kind, Vec2 p) {
        Feed(kind, p);
        f.Frames(1);
    }
};
}  // namespace

TEST_F(PointerEventsTest, DragBeginsPastTheThresholdAndTheDropTestSeesTheDieOverTheSlotBeforeItsRelease) {
    Build([](Scene& s, GameObject& c) {
        // The slot is created first, so the die is drawn over it and comes first in the drop test.
        Element(s, &c, "Slot", {800, 1000}, {200, 200}).AddComponent<DropProbe>();
        Element(s, &c, "Dice", {200, 400}, {120, 120}).AddComponent<DragProbe>();
    });
    const auto start = f.rt.time().frame;  // frame numbers below are relative to this
    auto rel = [&](int n) { return std::to_string(start + n); };

    Frame(K::Down, {200, 400});  // +1
    Frame(K::Move, {205, 404});  // +2: 6.4 units, under the threshold of 10
    EXPECT_TRUE(g_log.empty());
    Frame(K::Move, {212, 409});  // +3: past it: begin and the first step together
    Frame(K::Move, {500, 700});  // +4
    Frame(K::Move, {500, 700});  // +5: no movement, no step
    Frame(K::Move, {800, 1000});  // +6
    Frame(K::Up, {800, 1000});    // +7: release over the slot
    f.Frames(5);

    // Nothing is logged for the still pointer at +5. The delayed release comes at +10, as 0.05 s
    // is three frames after +7.
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin@" + rel(3), "drag@" + rel(3), "drag@" + rel(4), "drag@" + rel(6),
                                               "end@" + rel(7), "drop test: Dice Slot @" + rel(7),
                                               "release@" + rel(10)}));
}

TEST_F(PointerEventsTest, RaycastAllListsEveryTargetTopmostFirst) {
    Build([](Scene& s, GameObject& c) {
        // A spans 300 to 700 both ways, so its child at 200, 200 from its corner is centred on
        // 500, 500 too.
        GameObject& a = Element(s, &c, "A", {500, 500}, {400, 400});
        Element(s, &a, "A1", {200, 200}, {100, 100});  // a child is drawn over its parent
        Element(s, &c, "B", {500, 500}, {300, 300});   // a later sibling over both
        Element(s, &c, "Hidden", {500, 500}, {300, 300}).SetActive(false);
        Element(s, &c, "NoTarget", {500, 500}, {300, 300}).GetComponent<Image>()->raycastTarget = false;
        GameObject& pass = Element(s, &c, "PassThrough", {500, 500}, {300, 300});
        // The setting covers the whole group, so UnderPass is missing from the hits as well,
        // though it has its own target image.
        pass.AddComponent<CanvasGroup>().blocksRaycasts = false;
        Element(s, &pass, "UnderPass", {150, 150}, {300, 300});
        GameObject& turned = Element(s, &c, "Turned", {500, 500}, {400, 20});
        // After the turn it spans 490 to 510 across and 300 to 700 up, so 500, 690 hits it and
        // 690, 500 does not.
        turned.transform().SetLocalEulerAngles({0, 0, 90});  // now a tall thin bar
        // A second canvas drawn beneath the first.
        GameObject& back = s.CreateObject("Back");
        back.transform().EnsureRect();
        back.AddComponent<Canvas>().sortingOrder = -1;
        Element(s, &back, "Far", {500, 500}, {50, 50});
    });
    struct Case {
        Vec2 point;
        std::vector<std::string> hits;
    };
    // At 500, 690 the point is above B, which ends at 650, but still within A. Far comes last in
    // the hits although it was created last, because its canvas sorts at -1.
    for (const Case& c : {Case{{500, 500}, {"Turned", "B", "A1", "A", "Far"}}, Case{{500, 690}, {"Turned", "A"}},
                          Case{{690, 500}, {"A"}}, Case{{100, 100}, {}}}) {
        std::vector<std::string> names;
        for (auto& h : EventSystem::Of(f.rt).RaycastAll(c.point)) names.push_back(h.gameObject->Name());
        EXPECT_EQ(names, c.hits) << "at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(PointerEventsTest, AClickNeedsThePressAndTheReleaseOnTheSameInteractableButton) {
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    Build([&](Scene& s, GameObject& c) {
        GameObject& panel = Element(s, &c, "Panel", {540, 960}, {1080, 1920});
        group = &panel.AddComponent<CanvasGroup>();
        GameObject& b = Element(s, &panel, "Button", {540, 960}, {300, 120});
        button = &b.AddComponent<Button>();
        Element(s, &b, "Label", {150, 60}, {200, 60});  // a press on the label is a press on the button
    });
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    const Vec2 on{540, 960}, label{560, 970}, off{100, 100};
    struct Gesture {
        const char* what;
        std::vector<std::pair<K, Vec2>> events;
        bool interactable;
        int clicks;
    };
    for (const Gesture& g : {Gesture{"press and release on it", {{K::Down, on}, {K::Up, on}}, true, 1},
                             Gesture{"on its label", {{K::Down, label}, {K::Up, label}}, true, 1},
                             Gesture{"wander and come back", {{K::Down, on}, {K::Move, off}, {K::Up, on}}, true, 1},
                             Gesture{"leave it before the release", {{K::Down, on}, {K::Move, off}, {K::Up, off}}, true, 0},
                             Gesture{"press elsewhere, release on it", {{K::Down, off}, {K::Up, on}}, true, 0},
                             Gesture{"group not interactable", {{K::Down, on}, {K::Up, on}}, false, 0}}) {
        clicks = 0;
        group->interactable = g.interactable;
        for (auto& [kind, p] : g.events) {
            Frame(kind, p);
            // This also holds for the group that is not interactable: the press shows on the
            // button, and the click alone is withheld.
            if (kind == K::Down && p != off) {
                EXPECT_TRUE(button->IsPressed()) << g.what;
            }
        }
        EXPECT_EQ(clicks, g.clicks) << g.what;
        EXPECT_FALSE(button->IsPressed()) << g.what;
    }
}

TEST_F(PointerEventsTest, PointerStateIsLatchedPerFrameAndAPressAndReleaseInOneFrameCountBoth) {
    Build([](Scene&, GameObject&) {});
    Pointer& p = Pointer::Of(f.rt);
    // One letter per flag: P pressed this frame, H held, R released this frame.
    auto state = [&] {
        return std::string(p.PressedThisFrame() ? "P" : "-") + (p.Held() ? "H" : "-") + (p.ReleasedThisFrame() ? "R" : "-");
    };
    Feed(K::Down, {10, 20});
    EXPECT_EQ(state(), "---") << "fed events wait for the next frame";
    f.Frames(1);
    EXPECT_EQ(state(), "PH-");
    Frame(K::Move, {30, 60});
    EXPECT_EQ(state(), "-H-");
    EXPECT_EQ(p.Delta(), (Vec2{20, 40}));
    Frame(K::Up, {30, 60});
    EXPECT_EQ(state(), "--R");
    f.Frames(1);
    EXPECT_EQ(state(), "---");
    Feed(K::Down, {5, 5});
    Feed(K::Up, {7, 7});
    f.Frames(1);
    // Held is false as the frame ends with the pointer up, yet both edges are reported, and the
    // position is the later event's.
    EXPECT_EQ(state(), "P-R");
    EXPECT_EQ(p.Position(), (Vec2{7, 7}));
    // A second press while held and a release while not held are dropped.
    Feed(K::Up, {1, 1});
    f.Frames(1);
    EXPECT_EQ(state(), "---");
    auto pointerLines = f.rt.trace().Events("pointer");
    // Two presses and two releases: the move and the dropped release leave no line.
    ASSERT_EQ(pointerLines.size(), 4u);
    EXPECT_EQ(pointerLines[0]["action"], "down");
    EXPECT_EQ(pointerLines[0]["x"], 10);
    EXPECT_EQ(pointerLines[1]["action"], "up");
}
