// The end of a fight: it ends 2.5 s after the last monster of a fully spawned wave falls, once even
// when the last ones fall together, not while groups are still to come, and after the last wave
// the battle is won.
#include <gtest/gtest.h>

#include "game/enemies/FightFixture.h"

using test::FightFixture;

namespace {
// Each case builds a FightFixture, starts a wave, fells monsters with Kill and steps simulated
// time to either side of the 2.5 s delay. The result is read from the "fight_ended" trace events
// and from the war's outcome. The fixture's monsters have 50 health and no armour, so a single
// blow of 1000 is enough.
void Kill(game::I_Enemy* e) { e->DecreaseHealth(1000, game::DeathType::DEFAULT); }
}  // namespace

TEST(FightEndTest, TheLastTwoMonstersFallingInOneFrameEndTheFightOnce) {
    FightFixture f;
    auto monsters = f.SpawnAt({{0, 0, 10}, {2, 0, 10}, {-2, 0, 10}});
    ASSERT_TRUE(f.enemies->IsEnemyWaveFinished());
    Kill(monsters[0]);
    // If the delay ran from the first fall, the event would come 1.5 s after the last two and show
    // in the count below.
    f.Seconds(1);
    Kill(monsters[1]);
    Kill(monsters[2]);
    f.Seconds(2.45);
    EXPECT_EQ(f.Count("fight_ended"), 0u) << "2.5 s after the last fall";
    f.Seconds(0.1);
    auto ended = f.rt.trace().Events("fight_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["boss"], false);
    EXPECT_EQ(ended[0]["victory"], false);
    // SpawnAt starts at counter 0 and StartFight moves it on, so the event already carries 1.
    EXPECT_EQ(ended[0]["waveCounter"], 1);
    f.Seconds(3);
    EXPECT_EQ(f.Count("fight_ended"), 1u);
    EXPECT_FALSE(f.war->IsWon());
}

TEST(FightEndTest, AMonsterFallingWhileGroupsAreStillToComeDoesNotEndTheFight) {
    FightFixture f;
    // One monster comes at 0 s and one at 4 s; the empty second wave keeps this one from being the
    // last.
    f.waves->waves = {{false, 0, {{0, 1, FightFixture::kMonster}, {4, 1, FightFixture::kMonster}}}, {}};
    f.StartFight();
    f.Frames(2);
    ASSERT_EQ(f.Monsters().size(), 1u);
    EXPECT_FALSE(f.enemies->IsEnemyWaveFinished());
    Kill(f.Monsters()[0]);
    // Long past 2.5 s after the fall, yet still short of the group due at 4 s.
    f.Seconds(3.8);  // its body has gone back to the pool
    EXPECT_TRUE(f.Monsters().empty());
    EXPECT_EQ(f.Count("fight_ended"), 0u);
    f.Seconds(0.3);
    ASSERT_EQ(f.Monsters().size(), 1u) << "the second group came";
    Kill(f.Monsters()[0]);
    f.Seconds(2.6);
    EXPECT_EQ(f.Count("fight_ended"), 1u);
}

TEST(FightEndTest, TheLastWavesEndIsTheVictory) {
    FightFixture f;
    int victories = 0, defeats = 0;
    f.war->OnVictory.Subscribe([&] { ++victories; });
    f.war->OnDefeated.Subscribe([&] { ++defeats; });
    // He stands 60 units from the spawn line, so he takes no part and only shows the celebration.
    game::SoldierUnit& soldier = f.Recruit(FightFixture::kSwordsman, {0, 0, -20});
    f.waves->waves = {{}, {false, 0, {{0, 2, FightFixture::kMonster}}}};
    f.waveManager->currentWaveCounter = 1;  // the level's last wave
    // A stored 1 lets the 0 expected below prove a reset.
    f.rt.prefs().SetInt("WaveCounter", 1);
    f.StartFight();
    f.Frames(2);
    auto monsters = f.Monsters();
    ASSERT_EQ(monsters.size(), 2u);
    Kill(monsters[0]);
    Kill(monsters[1]);
    f.Seconds(2.45);
    EXPECT_FALSE(f.war->IsWon());
    f.Seconds(0.1);

    auto ended = f.rt.trace().Events("fight_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["victory"], true);
    EXPECT_TRUE(f.war->IsWon());
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(defeats, 0);
    EXPECT_TRUE(FightFixture::AnimatorOf(soldier).GetBool("isWon")) << "the army celebrates";
    EXPECT_EQ(f.rt.prefs().GetInt("WaveCounter"), 0) << "the next battle starts from the first wave";
    int finished = 0;
    for (const auto& e : f.rt.trace().Events("analytics"))
        if (e["event"] == "level_finished") {
            ++finished;
            EXPECT_EQ(e["won"], true);
        }
    EXPECT_EQ(finished, 1);
}
