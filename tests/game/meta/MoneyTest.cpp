// The money of a scene: read on the first frame and shown as plain decimal text; every change
// shows the new amount and pulses the display out to 1.25 and back over 0.35 s each way; only the
// plain operations store it; a price that cannot be paid pulses to 1.5.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/meta/MoneyManager.h"
#include "game/meta/MoneyView.h"
#include "support/EngineFixture.h"

namespace {
// The display object carries the view and is itself what the pulse scales, while the text sits on
// a child. The pointers are borrowed from the loaded scene.
struct MoneyFixture : test::EngineFixture {
    game::MoneyManager* money = nullptr;
    engine::GameObject* display = nullptr;
    engine::Text* text = nullptr;

    explicit MoneyFixture(std::optional<float> stored = std::nullopt) {
        // Without a value the key stays absent, which is a different start from a stored 0.
        if (stored) rt.prefs().SetFloat("MoneyAmount", *stored);
        Load([&](engine::Scene& scene) {
            display = &scene.CreateObject("MoneyDisplay");
            text = &scene.CreateObject("Amount", display).AddComponent<engine::Text>();
            auto& view = display->AddComponent<game::MoneyView>();
            view.moneyGo = display;
            view.moneyText = text;
            money = &scene.CreateObject("MoneyManager").AddComponent<game::MoneyManager>();
            money->moneyView = &view;
        });
        Frames(1);
        // Drops what loading and the first frame traced, so that a test counts just the events it
        // causes.
        rt.trace().ClearCaptured();
    }
    float Scale() const { return display->transform().LocalScale().x; }
    // The default of -1 keeps an absent key from passing for a stored 0. The comparison is exact,
    // which suits the whole amounts used here.
    bool Stored(float amount) { return rt.prefs().GetFloat("MoneyAmount", -1) == amount; }
};
}  // namespace

TEST(MoneyTest, TheStoredAmountIsShownOnTheFirstFrameWithoutAPulse) {
    for (auto [stored, shown] :
         {std::pair<std::optional<float>, const char*>{std::nullopt, "0"}, {155.0f, "155"}, {12.5f, "12.5"}}) {
        MoneyFixture f(stored);
        EXPECT_EQ(f.text->text, shown);
        EXPECT_EQ(f.Scale(), 1.0f);
        EXPECT_FALSE(f.rt.tweens().IsTweening(*f.display));
    }
}

TEST(MoneyTest, ANegativeStoredAmountIsReadAsNothingAndSaidOnStderr) {
    // Captured before the fixture is built, because the amount is read and the message written
    // inside its constructor.
    testing::internal::CaptureStderr();
    MoneyFixture f(-50.0f);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.money->GetMoneyAmount(), 0.0f);
    EXPECT_EQ(f.text->text, "0");
    EXPECT_NE(err.find("MoneyAmount"), std::string::npos) << err;
    EXPECT_NE(err.find("-50"), std::string::npos) << err;
    EXPECT_TRUE(f.Stored(-50)) << "the store is left as it is until the money changes";
    // Counts up from the 0 in memory and not from the stored -50, so the store ends at 30 and not
    // at -20.
    f.money->IncreaseMoneyAmount(30);
    EXPECT_TRUE(f.Stored(30));
}

TEST(MoneyTest, EveryChangeShowsAndPulsesAndOnlyThePlainOperationsStore) {
    struct Case {
        const char* op;
        void (game::MoneyManager::*change)(float);
        float after;
        bool stored;
    };
    // Each case starts from 100 and changes it by 40, giving 140 or 60; the pairs differ just in
    // whether the store follows.
    for (const Case& c : {Case{"IncreaseMoneyAmount", &game::MoneyManager::IncreaseMoneyAmount, 140, true},
                          Case{"IncreaseMoneyAmount_2", &game::MoneyManager::IncreaseMoneyAmount_2, 140, false},
                          Case{"DecreaseMoneyAmount", &game::MoneyManager::DecreaseMoneyAmount, 60, true},
                          Case{"DecreaseMoneyAmount_2", &game::MoneyManager::DecreaseMoneyAmount_2, 60, false}}) {
        SCOPED_TRACE(c.op);
        MoneyFixture f(100);
        (f.money->*c.change)(40);
        EXPECT_EQ(f.money->GetMoneyAmount(), c.after);
        EXPECT_EQ(f.Stored(c.after), c.stored);
        // After an operation that does not store, the preference must still hold the old 100.
        EXPECT_EQ(f.Stored(100), !c.stored);
        EXPECT_EQ(f.text->text, std::to_string(static_cast<int>(c.after)));
        const auto changed = f.rt.trace().Events("money_changed");
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0]["amount"], c.after);
        EXPECT_EQ(changed[0]["change"], c.after - 100);
        f.Seconds(0.35);
        EXPECT_NEAR(f.Scale(), 1.25f, 1e-3) << "out to 1.25";
        // 0.35 + 0.36 = 0.71 s, a little over the two halves of 0.35 s, so that the tween has
        // ended and not merely come close.
        f.Seconds(0.36);
        EXPECT_NEAR(f.Scale(), 1.0f, 1e-3) << "and back";
        EXPECT_FALSE(f.rt.tweens().IsTweening(*f.display));
        // This is how an amount changed by one of the _2 operations reaches the store.
        f.money->SaveMoneyAmount();
        EXPECT_TRUE(f.Stored(c.after));
    }
}

TEST(MoneyTest, APriceUpToTheAmountIsAffordedQuietlyAndOneAboveItPulsesFurther) {
    MoneyFixture f(50);
    EXPECT_TRUE(f.money->HasEnoughMoney(50));
    EXPECT_FALSE(f.rt.tweens().IsTweening(*f.display)) << "an affordable price does not pulse";
    // Half a unit above the amount is refused. The refusal touches the display alone and leaves
    // the money at 50.
    EXPECT_FALSE(f.money->HasEnoughMoney(50.5f));
    EXPECT_EQ(f.money->GetMoneyAmount(), 50.0f);
    f.Seconds(0.35);
    EXPECT_NEAR(f.Scale(), 1.5f, 1e-3);
    // A change during a pulse pulses again from where the display stands, and ends at rest.
    f.money->IncreaseMoneyAmount_2(5);
    // The new pulse takes its full 0.7 s although it began while the display stood at 1.5.
    f.Seconds(0.71);
    EXPECT_NEAR(f.Scale(), 1.0f, 1e-3);
    EXPECT_EQ(f.text->text, "55");
}
