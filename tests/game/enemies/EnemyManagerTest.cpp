// The enemy queries with which soldiers, blades and projectiles find their targets: which limits
// count an enemy exactly at the limit, which enemy wins when several qualify, and that a fallen
// enemy is no target from the moment it falls.
#include <gtest/gtest.h>

#include "game/enemies/FightFixture.h"

using engine::Vec3;
using test::FightFixture;

TEST(EnemyManagerTest, TheQueriesLimitsAndTies) {
    // The places make distances easy to follow, such as 3 and 4 giving 5. In the last row the
    // start is x = 1, so the enemies are 19, 3, about 1.4 and 31 away: with limit 4 the first
    // within is index 1 and the nearest is index 2.
    struct Case {
        const char* what;
        std::vector<Vec3> enemies;  // in spawn order
        Vec3 from;
        float limit;
        // This query counts an enemy exactly at the limit, while the two that return enemies
        // within the limit leave it out. The second row holds both sides of that.
        bool exists;               // IsEnemyExistInDistance(from, limit)
        // The expected enemies are indexes into the spawn list, since the objects do not exist
        // until the case runs.
        int first;                 // GetClosestEnemyInDistance(from, limit); -1 for none
        int nearest;               // GetClosestEnemy(from)
        std::vector<int> inReach;  // GetEnemiesInDistance(from, limit)
    } cases[] = {
        {"no enemy", {}, {0, 0, 0}, 100, false, -1, -1, {}},
        {"exactly at the distance: present, but not within it", {{3, 0, 4}}, {0, 0, 0}, 5, true, -1, 0, {}},
        {"just inside", {{3, 0, 4}}, {0, 0, 0}, 5.001f, true, 0, 0, {0}},
        {"the first spawned within the limit, not the nearest", {{0, 0, 4}, {0, 0, 1}}, {0, 0, 0}, 5, true, 0, 1, {0, 1}},
        {"a farther first one outside the limit is skipped", {{0, 0, 7}, {0, 0, 4}, {0, 0, 1}}, {0, 0, 0}, 5, true, 1, 2, {1, 2}},
        {"a tie goes to the earlier", {{-4, 0, 3}, {4, 0, 3}}, {0, 0, 0}, 10, true, 0, 0, {0, 1}},
        {"... whichever side it stands on", {{4, 0, 3}, {-4, 0, 3}}, {0, 0, 0}, 10, true, 0, 0, {0, 1}},
        {"distance in three dimensions: 8 on the ground is 10 away", {{0, 0, 8}, {0, 0, 5}}, {0, 6, 0}, 9, true, 1, 1, {1}},
        {"all beyond", {{0, 0, 8}, {6, 0, 8}}, {0, 0, 0}, 7.9f, false, -1, 0, {}},
        {"some within, in spawn order", {{20, 0, 0}, {4, 0, 0}, {0, 0, 1}, {-30, 0, 0}}, {1, 0, 0}, 4, true, 1, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        const auto placed = f.SpawnAt(c.enemies);
        // The indexes mean something only if the monsters stand where the row says and in the same
        // order.
        ASSERT_EQ(f.Positions(placed), c.enemies);
        // Turns an index into the enemy it stands for, and -1 into the null pointer that the
        // queries return when they find none.
        auto at = [&](int i) -> game::I_Enemy* { return i < 0 ? nullptr : placed[static_cast<size_t>(i)]; };

        EXPECT_EQ(f.enemies->IsEnemyExistInDistance(c.from, c.limit), c.exists);
        EXPECT_EQ(f.enemies->GetClosestEnemyInDistance(c.from, c.limit), at(c.first));
        EXPECT_EQ(f.enemies->GetClosestEnemy(c.from), at(c.nearest));
        std::vector<game::I_Enemy*> reach;
        for (int i : c.inReach) reach.push_back(at(i));
        // The vectors are compared in order, so the enemies must also come back in the order they
        // were spawned.
        EXPECT_EQ(f.enemies->GetEnemiesInDistance(c.from, c.limit), reach);
    }
}

TEST(EnemyManagerTest, AFallenEnemyIsNoTargetFromTheMomentItFallsThoughItsBodyStillLies) {
    FightFixture f;
    const auto placed = f.SpawnAt({{0, 0, 1}, {0, 0, 3}});
    // No time passes between this hit and the queries, so what they return cannot depend on the
    // body being cleared away.
    placed[0]->DecreaseHealth(1000, game::DeathType::DEFAULT);

    EXPECT_TRUE(placed[0]->gameObject().ActiveInHierarchy()) << "the body lies there until it goes back to its pool";
    EXPECT_EQ(f.enemies->GetAliveEnemyNumber(), 1);
    EXPECT_EQ(f.enemies->GetClosestEnemyInDistance({0, 0, 0}, 5), placed[1]);
    EXPECT_EQ(f.enemies->GetClosestEnemy({0, 0, 0}), placed[1]);
    EXPECT_EQ(f.enemies->GetEnemiesInDistance({0, 0, 0}, 5), (std::vector<game::I_Enemy*>{placed[1]}));
    // The living enemy is exactly 3 away, which this query counts. At 2.9 only the body at
    // distance 1 is near enough, so a true answer there would mean the dead are still counted.
    EXPECT_TRUE(f.enemies->IsEnemyExistInDistance({0, 0, 0}, 3));
    EXPECT_FALSE(f.enemies->IsEnemyExistInDistance({0, 0, 0}, 2.9f));
}
