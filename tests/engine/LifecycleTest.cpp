// The component lifecycle the game's start-up relies on: creation, first frame, update, destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Records lifecycle callbacks as text in one shared log and compares that log with the expected
// order. Probe writes a line with its tag from each callback, and the fixture's Load and Frames
// decide when the callbacks run. The log is global because probes are built inside scene builders
// and copied from templates, so the tests reach them all through one place.
std::vector<std::string> g_log;

class Probe : public ComponentOf<Probe> {
public:
    std::string tag;
    explicit Probe(std::string t = "") : tag(std::move(t)) {}
    void OnCreate() override { g_log.push_back("create " + tag); }
    void OnFirstFrame() override { g_log.push_back("first " + tag); }
    void OnUpdate() override { g_log.push_back("update " + tag); }
    void OnDestroy() override { g_log.push_back("destroy " + tag); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log outlives each test's fixture, so lines left by an earlier test have to go before the
    // next one compares.
    void SetUp() override { g_log.clear(); }
    test::EngineFixture f;
};
}  // namespace

TEST_F(LifecycleTest, EveryCreationRunsBeforeAnyFirstFrameInBuilderOrder) {
    f.Load([](Scene& s) {
        s.CreateObject("A").AddComponent<Probe>("a");
        auto& b = s.CreateObject("B");
        b.AddComponent<Probe>("b");
        b.AddChild("C").AddComponent<Probe>("c");
    });
    // No frame has run yet, so these lines come from the load itself. A child is created after its
    // parent's component.
    EXPECT_EQ(g_log, (std::vector<std::string>{"create a", "create b", "create c"}));
    f.Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"create a", "create b", "create c", "first a", "first b", "first c",
                                               "update a", "update b", "update c"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenActivated) {
    GameObject* hidden = nullptr;
    f.Load([&](Scene& s) {
        hidden = &s.CreateObject("Hidden");
        hidden->AddComponent<Probe>("h");
        // The probe was added while the object was still active, yet nothing is logged: creation
        // waits until the builder is done, and by then the object is inactive.
        hidden->SetActive(false);
    });
    f.Frames(3);
    EXPECT_TRUE(g_log.empty());
    hidden->SetActive(true);
    // Activation creates at once, within the call. The first-frame callback still waits for the
    // next frame.
    EXPECT_EQ(g_log, std::vector<std::string>{"create h"});
    f.Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"create h", "first h", "update h"}));
    // Deactivated again: no updates, and no second creation on the next activation.
    hidden->SetActive(false);
    f.Frames(2);
    hidden->SetActive(true);
    f.Frames(1);
    EXPECT_EQ(g_log.back(), "update h");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "create h"), 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadAsGone) {
    GameObject* target = nullptr;
    f.Load([&](Scene& s) {
        target = &s.CreateObject("Target");
        target->AddComponent<Probe>("t");
        target->AddChild("Child").AddComponent<Probe>("child");
    });
    f.Frames(1);
    // Handles are taken before the destroy because the raw pointer cannot be used once the object
    // is gone, while a handle can still be asked.
    Handle<GameObject> h(target);
    Handle<Probe> hc(target->GetComponent<Probe>());
    f.rt.Destroy(*target);
    EXPECT_TRUE(h) << "still there until the frame ends";
    g_log.clear();
    f.Frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    // The object marked for destruction still gets its update in this frame. Destruction follows
    // after all updates, parent before child.
    EXPECT_EQ(g_log, (std::vector<std::string>{"update t", "update child", "destroy t", "destroy child"}));
    EXPECT_EQ(f.rt.Find("Target"), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesConfiguredValuesAndCreatesAtOnce) {
    // The template is built outside any scene, so nothing runs its callbacks.
    GameObject tmpl("Soldier");
    tmpl.AddComponent<Probe>("copy");
    tmpl.AddChild("Weapon");
    f.Load([](Scene&) {});
    GameObject& a = f.rt.Instantiate(tmpl, nullptr, {1, 0, 2}, Quat::Identity());
    // No frame has run, so the creation happened inside Instantiate. The single line also shows
    // that the template logged nothing.
    EXPECT_EQ(g_log, std::vector<std::string>{"create copy"});
    EXPECT_EQ(a.GetComponent<Probe>()->tag, "copy");
    EXPECT_NE(a.Find("Weapon"), nullptr);
    EXPECT_EQ(a.transform().Position(), (Vec3{1, 0, 2}));
    EXPECT_FALSE(tmpl.GetComponent<Probe>()->IsCreated()) << "the template itself is never created";
}

TEST_F(LifecycleTest, ObjectsMarkedToSurviveOutliveASceneLoad) {
    f.rt.scenes().Register("Next", [](Scene& s) { s.CreateObject("Fresh"); });
    GameObject* keeper = nullptr;
    f.Load([&](Scene& s) {
        keeper = &s.CreateObject("Keeper");
        keeper->AddComponent<Probe>("k");
        s.CreateObject("Local").AddComponent<Probe>("l");
    });
    // The mark has to be set before the load that the object is to outlive.
    f.rt.SurviveLoads(*keeper);
    Handle<GameObject> k(keeper);
    f.rt.scenes().LoadScene("Next");
    // The frame carries out the requested load, so the results are checked only after it.
    f.Frames(1);
    EXPECT_TRUE(k);
    EXPECT_EQ(f.rt.scenes().ActiveSceneName(), "Next");
    EXPECT_NE(f.rt.Find("Keeper"), nullptr);
    EXPECT_EQ(f.rt.Find("Local"), nullptr);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "destroy l"), g_log.end());
    EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "destroy k"), g_log.end());
}

TEST_F(LifecycleTest, BackgroundLoadRaisesItsDoneFlagAsTheSceneReplacesTheOld) {
    f.rt.scenes().Register("Next", [](Scene& s) { s.CreateObject("Fresh"); });
    f.Load([](Scene&) {});
    f.Frames(1);
    auto load = f.rt.scenes().LoadSceneAsync("Next");
    // The request alone changes nothing; the flag is read before and after the one frame that
    // swaps the scenes.
    EXPECT_FALSE(load->isDone);
    f.Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(f.rt.scenes().ActiveSceneName(), "Next");
    auto loads = f.rt.trace().Events("scene_loaded");
    // The fixture's own load is traced as well, so "Next" is the second entry.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1]["scene"], "Next");
}
