// The bar over a unit: its fill, the trailing effect fill that follows a change (0.4 s, and 0.15 s
// for good once the bar has been emptied or filled up), hiding once emptied, and a soldier's bar
// fading 2 s after a hit unless another hit comes first.
#include <gtest/gtest.h>

#include <functional>

#include "engine/graphics/BillboardBar.h"
#include "game/combat/HealthBar.h"
#include "support/EngineFixture.h"

namespace {

struct BarFixture : test::EngineFixture {
    game::HealthBar* health = nullptr;
    engine::BillboardBar* bar = nullptr;
    BarFixture() {
        Load([&](engine::Scene& scene) {
            auto& object = scene.CreateObject("HealthBar");
            health = &object.AddComponent<game::HealthBar>();
            bar = &object.AddComponent<engine::BillboardBar>();
            health->bar = bar;
            health->effectDuration = 0.4f;
            health->enableDuration = 2;
        });
        Frames(1);
        health->SetHealthBar(100, 100);
    }
};

}  // namespace

TEST(HealthBarTest, SettingTheBarShowsTheFractionAtOnceWithNoEffect) {
    for (float amount : {100.0f, 50.0f, 0.0f}) {
        SCOPED_TRACE(amount);
        BarFixture f;
        f.health->SetHealthBar(amount, 100);
        EXPECT_FLOAT_EQ(f.health->Fill(), amount / 100);
        EXPECT_FALSE(f.bar->effectVisible);
        EXPECT_FALSE(f.rt.tweens().IsTweening(*f.health));
        f.Seconds(1);
        EXPECT_TRUE(f.health->IsShown()) << "setting is no emptying";
    }
}

TEST(HealthBarTest, TheEffectFollowsAChangeAndAnEmptiedBarHides) {
    struct Case {
        const char* what;
        std::function<void(BarFixture&)> before;  // then a hit of `hit`
        float hit;
        float fill;
        double effect;  // seconds the effect is shown
        bool hidden;    // once the effect is over
    } cases[] = {
        {"a hit", {}, 30, 0.7f, 0.4, false},
        {"a hit past empty shows 0", {}, 130, 0, 0.15, true},
        {"once emptied, effects take 0.15 s",
         [](BarFixture& f) {
             f.health->DecreaseHealth(100, 100);
             f.Seconds(0.3);
             f.health->EnableHealthBarInstantly();
             f.health->SetHealthBar(100, 100);
         },
         30, 0.7f, 0.15, false},
        {"once filled up, effects take 0.15 s",
         [](BarFixture& f) {
             f.health->SetHealthBar(50, 100);
             f.health->IncreaseHealth(80, 100);
             EXPECT_EQ(f.health->Fill(), 1) << "no more than full";
             f.Seconds(0.3);
         },
         30, 0.7f, 0.15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarFixture f;
        if (c.before) c.before(f);
        f.health->DecreaseHealth(c.hit, 100);
        EXPECT_FLOAT_EQ(f.health->Fill(), c.fill);
        EXPECT_TRUE(f.bar->effectVisible);
        f.Seconds(c.effect - 0.05);
        EXPECT_TRUE(f.bar->effectVisible);
        EXPECT_TRUE(f.health->IsShown());
        f.Seconds(0.1);
        EXPECT_FALSE(f.bar->effectVisible);
        EXPECT_FLOAT_EQ(f.bar->effectAmount, c.fill) << "caught up";
        EXPECT_EQ(f.health->IsShown(), !c.hidden);
    }
}

// The effect fill shows what a hit just took away: it starts where the bar stood and shrinks to the
// new fill, behind the main one.
TEST(HealthBarTest, TheEffectTrailsFromWhereTheBarStood) {
    struct Case {
        const char* what;
        std::function<void(BarFixture&)> before;
        float from;  // the fill before the hit of 30
    } cases[] = {
        {"the first hit on a full bar", {}, 1.0f},
        {"the first hit on a bar set to half", [](BarFixture& f) { f.health->SetHealthBar(50, 100); }, 0.5f},
        {"a hit after an earlier one settled",
         [](BarFixture& f) {
             f.health->DecreaseHealth(20, 100);
             f.Seconds(1);
         },
         0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarFixture f;
        if (c.before) c.before(f);
        f.health->DecreaseHealth(30, 100);
        f.Seconds(0.1);
        const float to = c.from - 0.3f;
        EXPECT_GT(f.bar->effectAmount, to) << "behind the main fill, showing the loss";
        EXPECT_LE(f.bar->effectAmount, c.from);
    }
}

TEST(HealthBarTest, ASoldiersBarFadesTwoSecondsAfterAHitUnlessAnotherHitComesFirst) {
    BarFixture f;
    f.health->DisableHealthBar();
    f.health->EnableHealthBar();
    EXPECT_TRUE(f.health->IsShown());
    EXPECT_EQ(f.bar->alpha, 1);
    f.Seconds(1.95);
    EXPECT_EQ(f.bar->alpha, 1);
    f.Seconds(0.55);  // 2.5 s: fading
    EXPECT_GT(f.bar->alpha, 0.1f);
    EXPECT_LT(f.bar->alpha, 0.9f);

    f.health->EnableHealthBar();  // a second hit during the fade
    EXPECT_EQ(f.bar->alpha, 1);
    f.Seconds(1.0);  // 3.5 s: the first fade would be over
    EXPECT_TRUE(f.health->IsShown());
    EXPECT_EQ(f.bar->alpha, 1);
    f.Seconds(0.9);
    EXPECT_EQ(f.bar->alpha, 1) << "a full 2 s from the second hit";
    f.Seconds(1.2);
    EXPECT_FALSE(f.health->IsShown()) << "faded out and hidden";

    f.health->EnableHealthBar();
    EXPECT_TRUE(f.health->IsShown());
    EXPECT_EQ(f.bar->alpha, 1);
}
