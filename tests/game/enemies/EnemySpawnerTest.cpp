// The spawner's fights: where monsters appear, when each group comes and when the wave counts as
// fully spawned, the boss alone before its flagged wave and that wave's own groups once the boss is
// gone, and the trace of each fight's start and each spawn.
#include <gtest/gtest.h>

#include <set>

#include "game/enemies/FightFixture.h"

using engine::Vec3;
using test::FightFixture;

TEST(EnemySpawnerTest, MonstersAppearAtWholeXBetweenTheBordersOnTheGroundAtTheSpawnLineAndAreTraced) {
    FightFixture f;
    // Many more than the seven possible places, so that the random draws reach each of them, the
    // two borders included.
    const int n = 60;
    // A group is written as its wait, its number and its template. With a wait of 0 all 60 come in
    // the first frame.
    f.waves->waves = {{false, 0, {{0, n, FightFixture::kMonster}}}, {}};
    f.StartFight();
    f.Frames(1);

    const auto monsters = f.Monsters();
    ASSERT_EQ(monsters.size(), static_cast<size_t>(n));
    const auto spawned = f.rt.trace().Events("enemy_spawned");
    ASSERT_EQ(spawned.size(), static_cast<size_t>(n));
    std::set<int> xs;
    for (size_t i = 0; i < monsters.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 p = monsters[i]->GetPosition();
        // The cast drops any fraction, so the comparison below holds only when x was whole to
        // begin with.
        const int x = static_cast<int>(p.x);
        EXPECT_EQ(p.x, static_cast<float>(x)) << "a whole x";
        EXPECT_GE(x, -3);
        EXPECT_LE(x, 3);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.z, FightFixture::kSpawnZ);
        xs.insert(x);
        // The trace and the monster list are read with the same index, which also checks that both
        // keep the spawn order.
        EXPECT_EQ(spawned[i]["enemyType"], "Monster01_Small");
        EXPECT_EQ(spawned[i]["boss"], false);
        EXPECT_EQ(spawned[i]["x"], x) << "the trace says where each one stands, in spawn order";
    }
    EXPECT_EQ(xs, (std::set<int>{-3, -2, -1, 0, 1, 2, 3})) << "both borders are places too";

    const auto started = f.rt.trace().Events("fight_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["waveCounter"], 0);
    EXPECT_EQ(started[0]["boss"], false);
}

TEST(EnemySpawnerTest, EachGroupComesAfterItsWaitAndTheWaveIsFullySpawnedWithItsLastGroup) {
    FightFixture f;
    // A group's wait counts from the group before it: the first three come at 2 seconds, the last
    // one at 2 + 4 = 6.
    f.waves->waves = {{false, 0, {{2, 3, FightFixture::kMonster}, {4, 1, FightFixture::kMonster}}}, {}};
    const double start = f.rt.time().time;
    f.StartFight();
    struct Check {
        double at;  // seconds after the fight's start
        int alive;
        // Finished means that nothing is left to spawn, not that the enemies are gone: at 6.05 it
        // is true with four alive.
        bool finished;
    } checks[] = {{1.95, 0, false}, {2.05, 3, false}, {5.95, 3, false}, {6.05, 4, true}, {9, 4, true}};
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // Moves on to a moment counted from the fight's start and not by a fixed step, so the
        // rounding to whole frames does not add up from check to check.
        f.Seconds(start + c.at - f.rt.time().time);
        EXPECT_EQ(f.enemies->GetAliveEnemyNumber(), c.alive);
        EXPECT_EQ(f.enemies->IsEnemyWaveFinished(), c.finished);
    }
    const auto spawned = f.rt.trace().Events("enemy_spawned");
    ASSERT_EQ(spawned.size(), 4u);
    // The first three events belong to the first group and the fourth to the second. Each may be
    // off by one frame of a sixtieth of a second.
    for (size_t i = 0; i < spawned.size(); ++i)
        EXPECT_NEAR(spawned[i]["t"].get<double>() - start, i < 3 ? 2.0 : 6.0, 1.0 / 60) << i;
}

TEST(EnemySpawnerTest, AFlaggedWaveBringsTheBossAloneFirstAndItsOwnGroupsOnlyOnceTheBossIsGone) {
    FightFixture f;
    // The flagged wave has an unflagged one on either side, and its own group waits 1 second.
    f.waves->waves = {{}, {true, 0, {{1, 2, FightFixture::kMonster}}}, {}};
    f.waveManager->currentWaveCounter = 1;

    f.StartFight();
    // Asked for before any frame has run, so the boss must be spawned by the start of the fight
    // itself.
    game::Enemy_Boss* boss = f.Boss();
    ASSERT_NE(boss, nullptr) << "the boss comes at once";
    EXPECT_EQ(boss->GetPosition(), (Vec3{0, 0, FightFixture::kSpawnZ}));
    EXPECT_TRUE(f.waveManager->IsBossWave());
    EXPECT_EQ(f.waveManager->GetCurrentWaveCounter(), 1) << "the boss fight does not move the counter on";
    auto spawned = f.rt.trace().Events("enemy_spawned");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]["enemyType"], "Boss01");
    EXPECT_EQ(spawned[0]["boss"], true);
    EXPECT_EQ(spawned[0]["x"], 0);
    auto started = f.rt.trace().Events("fight_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["waveCounter"], 1);
    EXPECT_EQ(started[0]["boss"], true);

    // Three seconds is well beyond the group's wait of 1, so its two monsters would be here by now
    // if the boss fight had started them.
    f.Seconds(3);
    EXPECT_EQ(f.enemies->GetAliveEnemyNumber(), 1) << "none of the wave's monsters comes with the boss";
    EXPECT_TRUE(f.Monsters().empty());

    boss->DecreaseHealth(1000, game::DeathType::DEFAULT);
    // The boss counts as beaten at the killing hit, but the fight ends only when its body goes,
    // about 2.5 seconds later.
    EXPECT_TRUE(f.waveManager->IsBossEliminated());
    EXPECT_EQ(f.enemies->GetAliveEnemyNumber(), 0);
    f.Seconds(2.45);
    EXPECT_TRUE(boss->gameObject().ActiveSelf());
    EXPECT_EQ(f.Count("fight_ended"), 0u);
    f.Seconds(0.1);
    EXPECT_FALSE(boss->gameObject().ActiveSelf()) << "hidden, never pooled";
    auto ended = f.rt.trace().Events("fight_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["boss"], true);
    // The boss fight does not win the level, because the flagged wave's own groups are still to be
    // fought.
    EXPECT_EQ(ended[0]["victory"], false);

    // The next turn's fight is the flagged wave's own.
    f.StartFight();
    EXPECT_FALSE(f.waveManager->IsBossWave());
    // The manager's counter has already moved on to 2, while the trace below gives the fight as
    // wave 1, the one being fought. Both fights of the flagged wave are therefore traced with the
    // same number.
    EXPECT_EQ(f.waveManager->GetCurrentWaveCounter(), 2);
    started = f.rt.trace().Events("fight_started");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]["waveCounter"], 1);
    EXPECT_EQ(started[1]["boss"], false);
    // Just past the group's wait of 1 second, counted from the start of this second fight.
    f.Seconds(1.05);
    EXPECT_EQ(f.Monsters().size(), 2u);
    EXPECT_EQ(f.Boss(), nullptr);
    spawned = f.rt.trace().Events("enemy_spawned");
    // The trace runs on across both fights: the boss is at index 0 and the two monsters follow it.
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[1]["boss"], false);
    EXPECT_EQ(spawned[2]["boss"], false);
}
