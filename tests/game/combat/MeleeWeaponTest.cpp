// Melee blows, given at the attack clip's "Attack" moment: a soldier's blade hits the first enemy
// in spawn order within its detection limit, and only if that one is closer than its attack range;
// a monster's claws do the same with soldiers in recruitment order and, with no soldier within the
// limit, fall on the King; a boss's club hits every soldier in range by the full damage. Both
// limits are strict. Every blow is measured from the ground under its blade.
#include <gtest/gtest.h>

#include "game/enemies/FightFixture.h"

using engine::Vec3;
using test::FightFixture;

namespace {
bool Hurt(const game::SoldierUnit* s) { return s->GetCurrentHealthAmount() < 10 || s->GetCurrentArmourAmount() < 5; }
bool KingHurt(const FightFixture& f) {
    return f.king->soldierHealth->GetCurrentHealthAmount() < 20 || f.king->soldierHealth->GetCurrentArmourAmount() < 5;
}
}  // namespace

// The swordsman stands at the origin: detection limit 3, attack range 2, damage 10.
TEST(MeleeWeaponTest, ASoldiersBlowHitsTheFirstSpawnedWithinTheLimitOnlyWhenItIsInRange) {
    struct Case {
        const char* what;
        std::vector<Vec3> enemies;  // in spawn order
        std::vector<bool> hit;
    } cases[] = {
        {"the first spawned, not a nearer later one", {{0, 0, 1.5f}, {0, 0, 0.5f}}, {true, false}},
        {"the first within the limit is out of range: a miss, though another is in range",
         {{0, 0, 2.5f}, {1, 0, 0}}, {false, false}},
        {"one beyond the limit is passed over", {{0, 0, 4}, {0, 0, 1}}, {false, true}},
        {"exactly at the limit is beyond it", {{3, 0, 0}, {0, 0, -1}}, {false, true}},
        {"exactly at the attack range is a miss", {{0, 0, 2}}, {false}},
        {"nobody near", {{0, 0, 8}}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        game::SoldierUnit& swordsman = f.Recruit(FightFixture::kSwordsman, {0, 0, 0});
        const auto monsters = f.SpawnAt(c.enemies);
        EXPECT_FALSE(swordsman.gameObject().Find("Blade")->ActiveSelf()) << "sheathed";
        swordsman.soldierAttack->Attack();
        for (size_t i = 0; i < monsters.size(); ++i)
            EXPECT_EQ(monsters[i]->enemyHealth->health, c.hit[i] ? 40 : 50) << i;
        EXPECT_TRUE(swordsman.gameObject().Find("Blade")->ActiveSelf()) << "the blade is out during the blow";
        swordsman.soldierAttack->StopAttackk();
        EXPECT_FALSE(swordsman.gameObject().Find("Blade")->ActiveSelf());
    }
}

// The monster stands at (0, 0, 10): detection limit 3, attack range 2, damage 8.
TEST(MeleeWeaponTest, AMonstersBlowHitsTheFirstRecruitWithinTheLimitOrFallsOnTheKing) {
    struct Case {
        const char* what;
        std::vector<Vec3> soldiers;  // in recruitment order
        std::vector<bool> hit;
        bool king;
    } cases[] = {
        {"the first recruit, not a nearer later one", {{0, 0, 11.5f}, {0, 0, 10.5f}}, {true, false}, false},
        {"the first within the limit is out of range: a miss", {{0, 0, 12.5f}, {0, 0, 11}}, {false, false}, false},
        {"exactly at the attack range is a miss", {{2, 0, 10}}, {false}, false},
        {"exactly at the limit is beyond it: to the King, who ignores it while a soldier lives",
         {{0, 0, 13}}, {false}, false},
        {"no soldier: the King is hit wherever he stands", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        std::vector<game::SoldierUnit*> soldiers;
        for (Vec3 at : c.soldiers) soldiers.push_back(&f.Recruit(FightFixture::kSwordsman, at));
        auto* monster = f.SpawnAt({{0, 0, 10}})[0];
        monster->enemyAttack->Attack();
        for (size_t i = 0; i < soldiers.size(); ++i) EXPECT_EQ(Hurt(soldiers[i]), c.hit[i]) << i;
        EXPECT_EQ(KingHurt(f), c.king);
    }
}

// The boss stands at (0, 0, 10): detection limit 5, attack range 3, damage 8.
TEST(MeleeWeaponTest, ABossBlowHitsEverySoldierInRangeByTheFullDamage) {
    struct Case {
        const char* what;
        std::vector<Vec3> soldiers;
        std::vector<bool> hit;
        bool king;
    } cases[] = {
        {"all in range, none beyond it",
         {{0, 0, 11}, {0, 0, 7.1f}, {3, 0, 10}, {0, 0, 14}, {0, 0, 16}},
         {true, true, false, false, false},
         false},
        {"all beyond the limit: to the King, who ignores it", {{0, 0, 15}}, {false}, false},
        {"no soldier: the King", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        std::vector<game::SoldierUnit*> soldiers;
        for (Vec3 at : c.soldiers) soldiers.push_back(&f.Recruit(FightFixture::kSwordsman, at));
        game::Enemy_Boss* boss = f.SpawnBoss({0, 0, 10});
        ASSERT_NE(boss, nullptr);
        boss->enemyAttack->Attack();
        for (size_t i = 0; i < soldiers.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Hurt(soldiers[i]), c.hit[i]);
            if (c.hit[i]) {
                EXPECT_EQ(soldiers[i]->GetCurrentArmourAmount(), 0);
                EXPECT_EQ(soldiers[i]->GetCurrentHealthAmount(), 7) << "the full 8, armour first";
            }
        }
        EXPECT_EQ(KingHurt(f), c.king);
        if (c.king) {
            EXPECT_EQ(f.king->soldierHealth->GetCurrentArmourAmount(), 0);
            EXPECT_EQ(f.king->soldierHealth->GetCurrentHealthAmount(), 17);
        }
    }
}

// A soldier's blow is measured from the ground under its blade, however high the blade is swung:
// the swordsman at the origin, its blade raised; the monster `apart` along z.
TEST(MeleeWeaponTest, ASoldiersRaisedBladeReachesAsFarAsItWouldAtItsFeet) {
    struct Case {
        const char* what;
        float bladeHeight;
        float apart;
        bool hit;
    } cases[] = {
        {"at shoulder height, level with the target it would fall short", 1.8f, 1.5f, true},
        {"raised high above a horse", 3, 1.5f, true},
        {"out of reach on the ground stays out of reach", 1.8f, 2.5f, false},
        {"exactly at the attack range on the ground is a miss", 1.8f, 2, false},
        {"beyond the limit on the ground is passed over", 1.8f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        game::SoldierUnit& swordsman = f.Recruit(FightFixture::kSwordsman, {0, 0, 0});
        swordsman.gameObject().Find("Blade")->transform().SetLocalPosition({0, c.bladeHeight, 0});
        auto* monster = f.SpawnAt({{0, 0, c.apart}})[0];
        swordsman.soldierAttack->Attack();
        EXPECT_EQ(monster->enemyHealth->health, c.hit ? 40 : 50);
    }
}

// A monster's or a boss's blow is measured from the ground under its blade too, as its decision to
// fight is: a big monster swings its claws far above the soldier it stopped to fight. The enemy at
// (0, 0, 10), its blade raised; the soldier `apart` along z (monster: range 2, limit 3; boss: range
// 3, limit 5).
TEST(MeleeWeaponTest, AnEnemysRaisedBladeHurtsTheSoldierItFights) {
    struct Case {
        const char* what;
        bool boss;
        float bladeHeight;
        float apart;
        bool hit;
    } cases[] = {
        {"a small monster's claws", false, 0.6f, 1.5f, true},
        {"a big monster's claws at shoulder height", false, 1.9f, 1.5f, true},
        {"a big monster's claws above the soldier's head", false, 2.4f, 1.5f, true},
        {"out of reach on the ground stays out of reach", false, 2.4f, 2.5f, false},
        {"exactly at the attack range on the ground is a miss", false, 2.4f, 2, false},
        {"a boss's club swung high", true, 4.5f, 2.5f, true},
        {"a boss's club out of reach on the ground", true, 4.5f, 3.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        game::SoldierUnit& soldier = f.Recruit(FightFixture::kSwordsman, {0, 0, 10 + c.apart});
        game::EnemyUnit* enemy =
            c.boss ? static_cast<game::EnemyUnit*>(f.SpawnBoss({0, 0, 10})) : f.SpawnAt({{0, 0, 10}})[0];
        ASSERT_NE(enemy, nullptr);
        enemy->gameObject().Find("Blade")->transform().SetLocalPosition({0, c.bladeHeight, 0});
        enemy->enemyAttack->Attack();
        EXPECT_EQ(Hurt(&soldier), c.hit);
        EXPECT_FALSE(KingHurt(f)) << "the King is never struck while a soldier is near";
    }
}
