// Tweens: reaching their end and completing, being killed without completing, and the kinds.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Runs several kinds of tween on one box in 1/60 s frames and checks values on the way, end values
// and completion callbacks. Tweens are started through the runtime's tween service and advance as
// frames run. Their callbacks capture the test's locals by reference, so those must live until the
// last frame. A tween ends by finishing, by being killed or when its target is destroyed, and the
// completion counters tell these endings apart.
struct TweenTest : ::testing::Test {
    test::EngineFixture f;
    GameObject* box = nullptr;
    void SetUp() override {
        f.Load([this](Scene& s) { box = &s.CreateObject("Box"); });
        f.Frames(1);
    }
};
}  // namespace

TEST_F(TweenTest, CompletesExactlyAtItsDurationAndCallsBack) {
    int completed = 0;
    // Linear is set because the default ease would already be at 4.5 after half the time, not at
    // the 3 checked below.
    f.rt.tweens().Move(box->transform(), {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    f.Frames(30);
    EXPECT_NEAR(box->transform().Position().x, 3.0f, 1e-3);
    EXPECT_TRUE(f.rt.tweens().IsTweening(*box));
    f.Frames(30);
    EXPECT_EQ(box->transform().Position().x, 6.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(f.rt.tweens().IsTweening(*box));
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
    int completed = 0;
    f.rt.tweens().Scale(box->transform(), {0, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    f.Frames(20);
    Vec3 mid = box->transform().LocalScale();
    EXPECT_EQ(f.rt.tweens().Kill(*box), 1);
    // Long enough to run past the original 60 frames, so a tween that was still alive would have
    // completed by now.
    f.Frames(60);
    EXPECT_EQ(box->transform().LocalScale(), mid);
    EXPECT_EQ(completed, 0);
    // Killing with completion jumps to the end and calls back.
    f.rt.tweens().Scale(box->transform(), {2, 2, 2}, 1.0f).OnComplete([&] { ++completed; });
    f.rt.tweens().KillAll(true);
    EXPECT_EQ(box->transform().LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndFloatTweensReportEveryValue) {
    std::vector<float> seen;
    f.rt.tweens().Float(*box, 0, 1, 0.5f, [&](float v) { seen.push_back(v); });
    f.Seconds(0.5);
    ASSERT_EQ(seen.size(), 30u);
    // Index 14 is the 15th of 30 reports, so t = 0.5 and 1 - (1 - t)^2 = 0.75.
    EXPECT_NEAR(seen[14], 1 - 0.5f * 0.5f, 1e-4);  // half way in time: three quarters of the way
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, TargetGoneEndsTheTweenSilently) {
    int completed = 0;
    f.rt.tweens().Move(box->transform(), {1, 1, 1}, 1.0f).OnComplete([&] { ++completed; });
    f.rt.Destroy(*box);
    f.Seconds(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(f.rt.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, JumpRotateFadeAndFillReachTheirTargets) {
    auto& group = box->AddComponent<CanvasGroup>();
    auto& image = box->AddComponent<Image>();
    image.fillAmount = 0;
    float highest = 0;
    // The jump ends at y = 0, so its height of 2 can be seen only on the way and is collected at
    // each update.
    f.rt.tweens().Jump(box->transform(), {4, 0, 0}, 2.0f, 1, 1.0f).OnUpdate([&] {
        highest = std::max(highest, box->transform().Position().y);
    });
    f.rt.tweens().Rotate(box->transform(), {0, 270, 0}, 1.0f);
    f.rt.tweens().Fade(group, 0.0f, 1.0f);
    f.rt.tweens().Fill(image, 1.0f, 1.0f);
    f.Seconds(1);
    EXPECT_NEAR(highest, 2.0f, 0.01f);
    EXPECT_EQ(box->transform().Position(), (Vec3{4, 0, 0}));
    // 270° the shortest way is -90°.
    EXPECT_NEAR(box->transform().Forward().x, -1.0f, 1e-4);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(image.fillAmount, 1.0f);
}
