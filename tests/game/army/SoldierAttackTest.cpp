// A soldier's attack tick and its shots, through its animator: the tick starts or stops the attack
// by the enemies within its awareness (10), the attack clip's "Attack" moment fires the weapon, a
// ranged unit shoots at the nearest enemy at any distance while the tick turns it to the first in
// the list, the catapult shoots straight ahead, and a fallen unit leaves the army at once.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/FightFixture.h"

using engine::Vec3;
using test::FightFixture;

namespace {
// Slow arrows (2 units a second) that are still in the air when a test looks at them, and monsters
// that outlast them.
FightFixture::Options SlowArrows() {
    FightFixture::Options o;
    o.tune = [](FightFixture& f) {
        f.arrowTemplate->GetComponent<game::Arrow>()->moveSpeed = 2;
        f.monsterTemplate->GetComponent<game::EnemyHealth>()->health = 1000;
    };
    return o;
}
bool Attacking(const game::SoldierUnit& unit) { return FightFixture::AnimatorOf(unit).GetBool("isAttacked"); }
float Facing(const game::SoldierUnit& unit, Vec3 point) {
    const Vec3 d = point - unit.GetPosition();
    return Vec3::Dot(unit.transform().Forward(), d / d.Length());
}
}  // namespace

TEST(SoldierAttackTest, AnEnemyExactlyAtTheAwarenessDistanceChangesNothing) {
    FightFixture f(SlowArrows());
    game::SoldierUnit& archer = f.Recruit(FightFixture::kArcher, {0, 0, 0});
    auto* monster = f.SpawnAt({{0, 0, 5}})[0];
    f.Seconds(1);  // the first tick
    ASSERT_TRUE(Attacking(archer));
    struct Step {
        Vec3 enemyAt;
        bool attacking;  // after the next tick
    } steps[] = {
        {{0, 0, 10}, true},     // at the distance: the attack goes on
        {{0, 0, 10.5f}, false},  // beyond: reset
        {{6, 0, 8}, false},      // at the distance again: the reset stays
        {{0, 0, 9}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.enemyAt.z);
        monster->SetPosition(s.enemyAt);
        f.Seconds(1);
        EXPECT_EQ(Attacking(archer), s.attacking);
    }
}

TEST(SoldierAttackTest, ARangedUnitShootsAtTheNearestEnemyAtAnyDistanceOr50AheadWithNone) {
    const Vec3 own{2, 0, 0};
    struct Case {
        const char* what;
        std::function<void(std::vector<game::Enemy_Monster*>&)> beforeTheShot;
        Vec3 target;
    } cases[] = {
        {"the nearest, not the first in the list", {}, {2, 0, 5}},
        {"the nearest, though beyond the awareness distance",
         [](auto& m) {
             m[0]->SetPosition({2, 0, 30});
             m[1]->SetPosition({-18, 0, 0});
         },
         {-18, 0, 0}},
        {"no enemy left: 50 ahead",
         [](auto& m) {
             for (auto* e : m) e->DecreaseHealth(5000, game::DeathType::DEFAULT);
         },
         own + Vec3{0, 0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f(SlowArrows());
        game::SoldierUnit& archer = f.Recruit(FightFixture::kArcher, own);
        // The first in spawn order is within the awareness distance, the second nearer.
        auto monsters = f.SpawnAt({{8, 0, 6}, {2, 0, 5}});
        const Vec3 first = monsters[0]->GetPosition();
        f.Seconds(1);  // the tick: the attack starts
        ASSERT_TRUE(Attacking(archer));
        EXPECT_TRUE(f.Flying<game::Arrow>(f.arrowPool).empty());
        f.Seconds(0.15);
        EXPECT_GT(Facing(archer, first), 0.999f) << "the tick turns it to the first in the list";
        if (c.beforeTheShot) c.beforeTheShot(monsters);

        f.Seconds(0.4);  // past the clip's release
        const auto arrows = f.Flying<game::Arrow>(f.arrowPool);
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_EQ(arrows[0]->targetPosition, c.target);
        EXPECT_EQ(arrows[0]->damageAmount, 10);
        f.Seconds(0.38);  // the turn of 0.5 s is all but done, and the next tick has not come
        EXPECT_GT(Facing(archer, c.target), 0.999f) << "it turns to its target";
    }
}

TEST(SoldierAttackTest, TheCatapultAlwaysShootsFifteenStraightAheadWithoutTurning) {
    for (Vec3 enemy : {Vec3{-5, 0, 3}, Vec3{2, 0, -6}, Vec3{9, 0, 7}}) {
        SCOPED_TRACE(enemy.x);
        FightFixture f;
        game::SoldierUnit& catapult = f.Recruit(FightFixture::kCatapult, {2, 0, 0});
        f.SpawnAt({enemy});
        f.Seconds(1.55);  // the tick and the release
        ASSERT_TRUE(Attacking(catapult));
        const auto bombs = f.Flying<game::Bomb>(f.bombPool);
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_EQ(bombs[0]->targetPosition, (Vec3{2, 0, 15}));
        EXPECT_EQ(bombs[0]->damageAmount, 60);
        EXPECT_GT(Vec3::Dot(catapult.transform().Forward(), Vec3{0, 0, 1}), 0.9999f);
    }
}

TEST(SoldierAttackTest, AFallenUnitLeavesTheArmyAtOnceAndItsBodyGoes2Point5SecondsLater) {
    FightFixture f;
    game::SoldierUnit& fallen = f.Recruit(FightFixture::kArcher, {0, 0, 0});
    game::SoldierUnit& other = f.Recruit(FightFixture::kSwordsman, {2, 0, 0});
    engine::Handle<engine::GameObject> body(fallen.gameObject());
    fallen.DecreaseCurrentHealth(100);

    EXPECT_EQ(f.army->GetSoldierList(), (std::vector<game::I_Soldier*>{&other}));
    EXPECT_TRUE(FightFixture::AnimatorOf(fallen).GetBool("isDead"));
    const auto died = f.rt.trace().Events("soldier_died");
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0]["soldierType"], "Archer");
    EXPECT_EQ(f.army->GetClosestSoldier_2({0, 0, 0}), &other) << "no enemy goes for it";

    f.Seconds(2.45);
    EXPECT_TRUE(body);
    f.Seconds(0.1);
    EXPECT_FALSE(body) << "destroyed";
    EXPECT_EQ(f.Count("soldier_died"), 1u);
}
