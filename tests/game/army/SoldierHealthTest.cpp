// A soldier's health and armour (armour 5, health 10): armour takes a hit first and passes on what
// it cannot hold in the same hit, the unit dies once when its health first reaches 0, and the
// armour bar is shown only while there is armour to lose.
#include <gtest/gtest.h>

#include "game/enemies/FightFixture.h"

using test::FightFixture;

TEST(SoldierHealthTest, ArmourFirstThenHealthAndOneDeathAtZero) {
    struct Case {
        const char* what;
        std::vector<float> hits;
        float armour, health;
        bool dead;
    } cases[] = {
        {"more than the armour", {8}, 0, 7, false},
        {"less than the armour", {3}, 2, 10, false},
        {"exactly the armour", {5}, 0, 10, false},
        {"health exactly to 0", {5, 10}, 0, 0, true},
        {"a hit on a dead unit takes nothing more", {5, 10, 3}, 0, 0, true},
        {"one hit through the armour and past 0", {20}, 0, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        game::SoldierUnit& unit = f.Recruit(FightFixture::kSwordsman, {0, 0, 0});
        int deaths = 0;
        unit.soldierHealth->OnDead.Subscribe([&] { ++deaths; });
        for (float hit : c.hits) unit.DecreaseCurrentHealth(hit);

        EXPECT_EQ(unit.GetCurrentArmourAmount(), c.armour);
        EXPECT_EQ(unit.GetCurrentHealthAmount(), c.health);
        EXPECT_EQ(deaths, c.dead ? 1 : 0);
        EXPECT_EQ(f.Count("soldier_died"), c.dead ? 1u : 0u);
        EXPECT_EQ(f.army->GetSoldierListCount(), c.dead ? 0 : 1);
    }
}

TEST(SoldierHealthTest, AUnitWithoutArmourNeverShowsItsArmourBar) {
    struct Case {
        const char* what;
        std::function<void(game::SoldierUnit&)> strip;
        float health;  // after the strip and one hit of 3
    } cases[] = {
        {"armour reset to none", [](game::SoldierUnit& u) { u.SetBaseArmourAmount(0); }, 7},
        {"armour broken by a hit", [](game::SoldierUnit& u) { u.DecreaseCurrentHealth(5); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        game::SoldierUnit& unit = f.Recruit(FightFixture::kArcher, {0, 0, 0});
        const game::HealthBar& healthBar = *unit.soldierHealth->healthBar;
        const game::HealthBar& armourBar = *unit.soldierHealth->armourBar;
        EXPECT_FALSE(healthBar.IsShown()) << "a recruit shows no bar before its first hit";
        EXPECT_FALSE(armourBar.IsShown());

        unit.DecreaseCurrentHealth(1);
        EXPECT_TRUE(healthBar.IsShown());
        EXPECT_TRUE(armourBar.IsShown()) << "armour to lose";
        f.Seconds(4);  // both faded out
        EXPECT_FALSE(armourBar.IsShown());
        unit.SetBaseHealthAmount(10);
        unit.SetBaseArmourAmount(5);  // whole again

        c.strip(unit);
        f.Seconds(4);
        for (int i = 0; i < 2; ++i) {
            unit.DecreaseCurrentHealth(i == 0 ? 3 : 1);
            EXPECT_TRUE(healthBar.IsShown());
            EXPECT_FALSE(armourBar.IsShown());
            f.Seconds(0.5);
            EXPECT_FALSE(armourBar.IsShown());
        }
        EXPECT_EQ(unit.GetCurrentHealthAmount(), c.health - 1);
        EXPECT_EQ(unit.GetCurrentArmourAmount(), 0);
    }
}
