// Projectiles: an arrow hurts one enemy and goes back to its pool exactly once per flight (at the
// hit, at the end of its flight or at the end of its life); a permanent arrow flies level on to 50
// units along its aim and hurts what it passes; a bomb bursts where it lands, burns every enemy
// within its blast once, and lingers its life before it goes back to its pool.
#include <gtest/gtest.h>

#include "game/enemies/FightFixture.h"

using engine::Vec3;
using game::LongRangeWeaponType;
using test::FightFixture;

namespace {
std::vector<float> Healths(const std::vector<game::Enemy_Monster*>& monsters) {
    std::vector<float> out;
    for (auto* m : monsters) out.push_back(m->enemyHealth->health);
    return out;
}
}  // namespace

// Arrows of damage 10, shot from the origin; a flight of 10 units takes 1/3 s.
TEST(ArrowTest, AnArrowHurtsOneEnemyAtMostAndGoesBackToItsPoolExactlyOnce) {
    struct Case {
        const char* what;
        std::vector<Vec3> enemies;
        Vec3 target;
        float life;
        Vec3 walkAway;    // where the first enemy walks as the arrow leaves; (0,0,0) for nowhere
        double flying;    // seconds after the shot: still in the air
        double back;      // seconds after the shot: back in its pool
        std::vector<float> healths;
    } cases[] = {
        {"two enemies at the point: the first spawned is hurt", {{0, 0, 10}, {0.5f, 0, 10}}, {0, 0, 10}, 3, {}, 0.1,
         0.34, {40, 50}},
        {"its life ends in mid-flight", {{0, 0, 30}}, {0, 0, 30}, 0.5f, {}, 0.48, 0.52, {50}},
        {"its target walked away: back at the end of its flight, unhurt", {{0, 0, 10}}, {0, 0, 10}, 3, {5, 0, 10},
         0.3, 0.35, {50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        const auto monsters = f.SpawnAt(c.enemies);
        auto& bow = f.Launcher(LongRangeWeaponType::Arrow01, {0, 0, 0}, 10, c.life);
        ASSERT_EQ(f.arrowPool->WaitingCount(), 2u);
        bow.CreateProjectile(c.target);
        if (c.walkAway != Vec3{}) monsters[0]->SetPosition(c.walkAway);
        const auto flying = f.Flying<game::Arrow>(f.arrowPool);
        ASSERT_EQ(flying.size(), 1u);
        game::Arrow* arrow = flying[0];
        EXPECT_EQ(f.arrowPool->WaitingCount(), 1u);

        f.Seconds(c.flying);
        EXPECT_TRUE(arrow->IsInFlight());
        EXPECT_FALSE(f.arrowPool->IsWaiting(arrow->gameObject()));
        EXPECT_EQ(Healths(monsters), std::vector<float>(monsters.size(), 50));
        f.Seconds(c.back - c.flying);
        EXPECT_FALSE(arrow->IsInFlight());
        EXPECT_TRUE(f.arrowPool->IsWaiting(arrow->gameObject()));
        EXPECT_FALSE(arrow->gameObject().ActiveSelf());
        EXPECT_EQ(Healths(monsters), c.healths);

        f.Seconds(4);  // past every end its flight could have had
        EXPECT_EQ(f.arrowPool->WaitingCount(), 2u) << "queued once";
        EXPECT_EQ(Healths(monsters), c.healths);
    }
}

TEST(ArrowTest, APermanentArrowAimedLevelFliesOnTo50UnitsAlongItsAimAtHeightThreeQuarters) {
    struct Case {
        Vec3 from, aim;
        Vec3 end;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 10}, {0, 0.75f, 50}},
        {{2, 0, 1}, {5, 0, 5}, {2 + 30, 0.75f, 1 + 40}},
        {{0, 0.75f, 0}, {-1, 0.75f, 0}, {-50, 0.75f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end.x);
        FightFixture f;
        f.SpawnAt({{20, 0, -20}});  // far off every line
        auto& bow = f.Launcher(LongRangeWeaponType::Arrow01, c.from, 10, 5, true);
        bow.CreateProjectile(c.aim);
        game::Arrow* arrow = f.Flying<game::Arrow>(f.arrowPool).at(0);
        EXPECT_NEAR(Vec3::Distance(arrow->targetPosition, c.end), 0, 1e-3);
        const double flight = 50.0 / 30;
        f.Seconds(flight - 0.05);
        EXPECT_TRUE(arrow->IsInFlight());
        EXPECT_NEAR(arrow->transform().Position().y, 0.75f, 1e-4);
        f.Seconds(0.1);
        EXPECT_TRUE(f.arrowPool->IsWaiting(arrow->gameObject()));
        EXPECT_NEAR(Vec3::Distance(arrow->transform().Position(), c.end), 0, 1e-3);
    }
}

// A permanent arrow is not stopped by a hit: it checks on as it flies, hitting whoever is within
// reach at each check, so the enemies on its line are hurt in turn (one within reach over several
// checks is hit at each of them) and an enemy beside the line is not.
TEST(ArrowTest, APermanentArrowHurtsTheEnemiesOnItsLineAndFliesOn) {
    FightFixture f;
    const auto monsters = f.SpawnAt({{0, 0, 10}, {0.5f, 0, 20}, {6, 0, 15}});
    auto& bow = f.Launcher(LongRangeWeaponType::Arrow01, {0, 0, 0}, 20, 5, true);
    bow.CreateProjectile({0, 0, 10});
    game::Arrow* arrow = f.Flying<game::Arrow>(f.arrowPool).at(0);
    f.Seconds(1);
    EXPECT_TRUE(arrow->IsInFlight()) << "not stopped by a hit";
    const std::vector<float> health = Healths(monsters);
    EXPECT_LE(health[0], 10) << "hit at more than one check while within reach";
    EXPECT_LT(health[1], 50) << "the next enemy on the line is hit in turn";
    EXPECT_EQ(health[2], 50) << "beside the line";

    // A killing pass knocks the bodies away.
    auto& heavy = f.Launcher(LongRangeWeaponType::Arrow01, {0, 0, 0}, 40, 5, true);
    heavy.CreateProjectile({0, 0, 10});
    f.Seconds(1);
    const auto died = f.rt.trace().Events("enemy_died");
    ASSERT_EQ(died.size(), 2u);
    for (const auto& e : died) EXPECT_EQ(e["deathType"], "BOUNCE");
}

// The catapult's bomb: 12 units a second, a blast of 3, damage 60 against monsters of 50.
TEST(BombTest, ABombBurnsEveryEnemyInItsBlastOnceAndLingersItsLifeBeforeGoingBack) {
    FightFixture f;
    const auto monsters = f.SpawnAt({{0, 0, 6}, {1, 0, 6}, {0, 0, 7.5f}, {3, 0, 6}, {0, 0, 10}});
    auto& sling = f.Launcher(LongRangeWeaponType::FiredRock, {0, 0, 0}, 60, 1.5f);
    sling.CreateProjectile({0, 0, 6});
    game::Bomb* bomb = f.Flying<game::Bomb>(f.bombPool).at(0);
    engine::GameObject& rock = *bomb->body.Get();
    EXPECT_TRUE(rock.ActiveSelf());

    f.Seconds(0.45);
    EXPECT_EQ(Healths(monsters), (std::vector<float>{50, 50, 50, 50, 50})) << "nothing before it lands";
    f.Seconds(0.1);
    const auto died = f.rt.trace().Events("enemy_died");
    ASSERT_EQ(died.size(), 3u);
    for (const auto& e : died) EXPECT_EQ(e["deathType"], "BURN");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(monsters[i]->enemyHealth->isDead) << i;
        EXPECT_EQ(monsters[i]->enemyHealth->health, -10) << "one blast each";
        EXPECT_EQ(FightFixture::Tint(*monsters[i]), FightFixture::kBurnt) << i;
    }
    EXPECT_EQ(monsters[3]->enemyHealth->health, 50) << "exactly at the blast's edge is outside it";
    EXPECT_EQ(monsters[4]->enemyHealth->health, 50);
    EXPECT_FALSE(rock.ActiveSelf()) << "burst";
    EXPECT_TRUE(bomb->gameObject().ActiveSelf());

    f.Seconds(1.4);  // 1.95 s
    EXPECT_FALSE(f.bombPool->IsWaiting(bomb->gameObject()));
    EXPECT_TRUE(bomb->gameObject().ActiveSelf());
    f.Seconds(0.15);  // 2.1 s
    EXPECT_TRUE(f.bombPool->IsWaiting(bomb->gameObject()));
    EXPECT_FALSE(bomb->gameObject().ActiveSelf());
    f.Seconds(3);
    EXPECT_EQ(f.bombPool->WaitingCount(), 1u);
    EXPECT_EQ(f.Count("enemy_died"), 3u);
}
