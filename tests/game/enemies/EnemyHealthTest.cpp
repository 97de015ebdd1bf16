// An enemy's health and armour: armour takes a hit first and passes on only what it cannot hold,
// OnDead comes once per life, the killing hit's death type gives the body its look (a burnt or
// knocked-away monster, never a boss), and a monster is whole again when it goes back to its pool.
#include <gtest/gtest.h>

#include <set>

#include "game/enemies/FightFixture.h"

using engine::Vec3;
using test::FightFixture;

namespace {
// Sets the armour on the template and not on a spawned monster, so each copy starts with 10 armour
// on top of its 50 health and gets the same again in a new life.
FightFixture::Options Armoured(std::uint64_t seed = 1) {
    FightFixture::Options o;
    o.seed = seed;
    o.tune = [](FightFixture& f) { f.monsterTemplate->GetComponent<game::EnemyHealth>()->armour = 10; };
    return o;
}
}  // namespace

TEST(EnemyHealthTest, ArmourTakesTheHitFirstAndPassesOnOnlyWhatItCannotHold) {
    // The armour and health are those left after all the hits. For {8, 3}, the first hit leaves 2
    // of the 10 armour, the second uses up those 2 and passes on 1, so the health goes from 50 to
    // 49.
    struct Case {
        const char* what;
        std::vector<float> hits;
        float armour, health;
    } cases[] = {
        {"more than the armour", {15}, 0, 45},
        {"... and the next hit is all health", {15, 15}, 0, 30},
        {"exactly the armour passes nothing on", {10}, 0, 50},
        {"... and the next hit is all health", {10, 5}, 0, 45},
        {"less than the armour", {4, 4}, 2, 50},
        {"a small hit on a thin armour", {8, 3}, 0, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own fight, as damage would otherwise carry over from one row to the
        // next.
        FightFixture f(Armoured());
        auto* monster = f.SpawnAt({{0, 0, 10}})[0];
        for (float hit : c.hits) monster->DecreaseHealth(hit, game::DeathType::DEFAULT);
        const auto* health = monster->enemyHealth.Get();
        EXPECT_EQ(health->armour, c.armour);
        EXPECT_EQ(health->health, c.health);
        EXPECT_FALSE(health->isDead);
        // The health bar shows health alone: with 2 armour and 50 health left it is still full.
        EXPECT_FLOAT_EQ(health->healthBar->Fill(), c.health / 50);
    }
}

TEST(EnemyHealthTest, TwoKillingHitsInOneFrameKillOnce) {
    FightFixture f(Armoured());
    const auto monsters = f.SpawnAt({{0, 0, 10}, {2, 0, 10}});
    monsters[0]->DecreaseHealth(40, game::DeathType::DEFAULT);  // armour 0, health 20
    // 25 against the 20 health left is the killing hit. The third hit finds the monster already
    // dead and must neither send a second event nor replace BURN with its own type.
    monsters[0]->DecreaseHealth(25, game::DeathType::BURN);
    monsters[0]->DecreaseHealth(25, game::DeathType::DEFAULT);

    EXPECT_TRUE(monsters[0]->enemyHealth->isDead);
    const auto died = f.rt.trace().Events("enemy_died");
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0]["deathType"], "BURN") << "the hit that killed";
    EXPECT_EQ(died[0]["enemyType"], "Monster01_Small");
    EXPECT_EQ(died[0]["boss"], false);
    // The fallen monster leaves the list at once, while its neighbour, which was not hit, stays.
    EXPECT_EQ(f.Monsters(), (std::vector<game::Enemy_Monster*>{monsters[1]}));
    // Three seconds go past the 2.5 the body lies, so a second death or a second return to the
    // pool would have shown by now.
    f.Seconds(3);
    EXPECT_EQ(f.Count("enemy_died"), 1u);
    EXPECT_EQ(f.monsterPool->WaitingCount(), 2u) << "back in its pool once (of 3, two were spawned)";
}

TEST(EnemyHealthTest, TheKillingHitsDeathTypeGivesTheBodyItsLook) {
    struct Case {
        const char* what;
        // These monsters have 50 health and no armour, so 60 kills and 30 leaves 20.
        float damage;
        game::DeathType type;
        bool burnt, knocked;
    } cases[] = {
        {"a burning kill", 60, game::DeathType::BURN, true, true},
        {"a bouncing kill", 60, game::DeathType::BOUNCE, false, true},
        {"an ordinary kill", 60, game::DeathType::DEFAULT, false, false},
        {"a splash kill falls as an ordinary one", 60, game::DeathType::BLOODSPLASH, false, false},
        {"a burn that does not kill leaves no mark", 30, game::DeathType::BURN, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        auto* monster = f.SpawnAt({{1, 0, 10}})[0];
        monster->DecreaseHealth(c.damage, c.type);
        // The tint is there right after the hit, before any time has passed, so it is checked
        // ahead of the wait.
        EXPECT_EQ(FightFixture::Tint(*monster), c.burnt ? FightFixture::kBurnt : (engine::Color{1, 1, 1, 1}));
        f.Seconds(1.1);  // the knock's jump is over; the body lies until 2.5 s
        const Vec3 p = monster->GetPosition();
        if (c.knocked) {
            // The monster stood at x = 1, so a knock of 1 or 2 puts it at exactly 2 or 3. The same
            // amount is added to z, and it lands back on the ground.
            EXPECT_TRUE(p.x - 1 == 1 || p.x - 1 == 2) << p.x;
            EXPECT_EQ(p.z - 10, p.x - 1) << "as far in z as in x";
            EXPECT_NEAR(p.y, 0, 1e-4);
        } else {
            EXPECT_EQ(p, (Vec3{1, 0, 10}));
        }
    }
}

TEST(EnemyHealthTest, ABurntMonsterIsKnockedOneOrTwoAway) {
    std::set<float> knocks;
    // The length of the knock is drawn from the seeded random numbers. Sixteen seeds are tried so
    // that both lengths turn up, and the set would also show any third one.
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        FightFixture f(FightFixture::Options{seed, {}});
        auto* monster = f.SpawnAt({{0, 0, 10}})[0];
        monster->DecreaseHealth(60, game::DeathType::BURN);
        f.Seconds(1.1);
        // The monster started at x = 0, so its x now is the knock itself.
        knocks.insert(monster->GetPosition().x);
    }
    EXPECT_EQ(knocks, (std::set<float>{1, 2}));
}

TEST(EnemyHealthTest, AMonsterIsWholeAgainWhenItGoesBackToItsPoolAndComesBackSo) {
    FightFixture f(Armoured());
    auto* monster = f.SpawnAt({{0, 0, 10}, {3, 0, 10}})[0];
    // 10 of the 65 goes into the armour and 55 reaches the 50 health, so this kills.
    monster->DecreaseHealth(65, game::DeathType::BURN);
    // 2.45 seconds here and 0.1 below stop just before and just after the 2.5 at which the body
    // goes back.
    f.Seconds(2.45);
    EXPECT_TRUE(monster->gameObject().ActiveSelf()) << "the body lies 2.5 s";
    EXPECT_FALSE(monster->enemyHealth->healthBar->IsShown()) << "an emptied bar hides";
    f.Seconds(0.1);

    ASSERT_TRUE(f.monsterPool->IsWaiting(monster->gameObject()));
    // The reference stays good for the rest of the test because the pool hands out this same
    // object again instead of making a new one.
    const game::EnemyHealth& health = *monster->enemyHealth;
    EXPECT_FALSE(health.isDead);
    EXPECT_EQ(health.health, 50);
    EXPECT_EQ(health.armour, 10);
    EXPECT_EQ(FightFixture::Tint(*monster), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(health.healthBar->IsShown());
    EXPECT_TRUE(health.armourBar->IsShown());
    EXPECT_EQ(health.healthBar->Fill(), 1);
    EXPECT_EQ(health.armourBar->Fill(), 1);

    // Spawned again (the pool hands out its oldest copy first: the third, then this one).
    f.waves->waves[1] = {false, 0, {{0, 2, FightFixture::kMonster}}};
    f.StartFight();
    f.Frames(2);
    // Three are alive: the neighbour that was never hit, the unused third copy, and this monster,
    // which was spawned last and so stands at index 2.
    ASSERT_EQ(f.Monsters().size(), 3u);
    EXPECT_EQ(f.Monsters()[2], monster);
    // 15 is 10 for the armour and 5 for the health. Had the armour not come back, the health would
    // be 35.
    monster->DecreaseHealth(15, game::DeathType::DEFAULT);
    EXPECT_EQ(health.armour, 0);
    EXPECT_EQ(health.health, 45) << "a new life with its armour";
}

TEST(EnemyHealthTest, ABossGetsNoDeathEffect) {
    FightFixture f;
    game::Enemy_Boss* boss = f.SpawnBoss({0, 0, 10});
    ASSERT_NE(boss, nullptr);
    // BURN would both tint and knock back a monster, so it is the type that shows best that a boss
    // is left out of both.
    boss->DecreaseHealth(1000, game::DeathType::BURN);
    EXPECT_TRUE(boss->enemyHealth->isDead);
    EXPECT_EQ(FightFixture::Tint(*boss), (engine::Color{1, 1, 1, 1}));
    f.Seconds(1.1);
    EXPECT_EQ(boss->GetPosition(), (Vec3{0, 0, 10}));
    const auto died = f.rt.trace().Events("enemy_died");
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0]["boss"], true);
    EXPECT_EQ(died[0]["enemyType"], "Boss01");
}
