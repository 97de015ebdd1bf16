// The King (armour 5, health 20): untouchable while any soldier lives, then hurt armour first by
// the blows that find no soldier; his fall loses the battle at once for the enemies, who celebrate
// and strike no more, and 2.5 s later for the battle's flags.
#include <gtest/gtest.h>

#include "game/enemies/FightFixture.h"

using engine::Vec3;
using test::FightFixture;

namespace {
float KingArmour(const FightFixture& f) { return f.king->soldierHealth->GetCurrentArmourAmount(); }
float KingHealth(const FightFixture& f) { return f.king->soldierHealth->GetCurrentHealthAmount(); }
}  // namespace

TEST(KingTest, UntouchableWhileASoldierLivesThenHurtArmourFirst) {
    FightFixture f;
    game::SoldierUnit& soldier = f.Recruit(FightFixture::kSwordsman, {0, 0, -50});
    auto* monster = f.SpawnAt({{0, 0, 10}})[0];

    monster->enemyAttack->Attack();  // no soldier within reach: the blow falls on the King
    f.king->DecreaseHealth(8);
    EXPECT_EQ(KingArmour(f), 5);
    EXPECT_EQ(KingHealth(f), 20);

    soldier.DecreaseCurrentHealth(100);
    ASSERT_EQ(f.army->GetSoldierListCount(), 0);
    monster->enemyAttack->Attack();
    EXPECT_EQ(KingArmour(f), 0);
    EXPECT_EQ(KingHealth(f), 17);
    monster->enemyAttack->Attack();
    EXPECT_EQ(KingHealth(f), 9);
    EXPECT_FALSE(f.king->IsDead());
}

TEST(KingTest, HisFallLosesTheBattleAtOnceForTheEnemiesWhoCelebrateAndStrikeNoMore) {
    FightFixture::Options options;
    options.tune = [](FightFixture& f) {
        auto* health = f.king->soldierHealth.Get();
        health->baseHealthAmount = health->currentHealthAmount = 5;
        health->baseArmourAmount = health->currentArmourAmount = 0;
    };
    FightFixture f(options);
    int defeats = 0;
    f.war->OnDefeated.Subscribe([&] { ++defeats; });
    auto monsters = f.SpawnAt({{0, 0, 10}, {4, 0, 10}});

    monsters[0]->enemyAttack->Attack();
    EXPECT_TRUE(f.king->IsDead());
    EXPECT_EQ(defeats, 1) << "at once";
    for (auto* m : monsters) {
        const engine::Animator& a = FightFixture::AnimatorOf(*m);
        EXPECT_TRUE(a.GetBool("isWon"));
        EXPECT_FALSE(a.GetBool("isRunning"));
        EXPECT_FALSE(a.GetBool("isFighting"));
    }
    int finished = 0;
    for (const auto& e : f.rt.trace().Events("analytics"))
        if (e["event"] == "level_finished") {
            ++finished;
            EXPECT_EQ(e["won"], false);
        }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(f.war->IsDefeated());

    // A soldier within their reach now is left alone, blow or decision.
    game::SoldierUnit& soldier = f.Recruit(FightFixture::kSwordsman, {0, 0, 11});
    monsters[0]->enemyAttack->Attack();
    f.Seconds(2.6);
    EXPECT_EQ(soldier.GetCurrentArmourAmount(), 5);
    EXPECT_EQ(soldier.GetCurrentHealthAmount(), 10);
    EXPECT_TRUE(FightFixture::AnimatorOf(*monsters[0]).GetBool("isWon"));
    EXPECT_FALSE(FightFixture::AnimatorOf(*monsters[0]).GetBool("isFighting"));
    EXPECT_TRUE(f.war->IsDefeated()) << "2.5 s later";
    EXPECT_EQ(defeats, 1);
}
