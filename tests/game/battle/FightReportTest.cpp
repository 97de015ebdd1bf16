// The fight's report of blows: at a fight's end (just before its "fight_ended") and at the King's
// fall (just before "king_died") one "fight_report" line tells, for each kind on each side, the
// strikes its weapons made, how many landed, their damage and their kills. Blows are dealt here by
// hand, at the attack clip's strike moment, with the units' own attack timers cancelled.
//
// The fixture's units: soldiers of health 10 and armour 5 (the swordsman strikes for 10 with a
// reach of 2, the archer's arrows for 10, the catapult's bombs for 60 in a blast of 3, 15 ahead of
// it), monsters of health 50 striking for 8 with a reach of 2, the boss striking for 8, and the
// King of health 20 and armour 5.
#include <gtest/gtest.h>

#include "game/enemies/FightFixture.h"

using engine::Vec3;
using test::FightFixture;

namespace {
using Json = nlohmann::ordered_json;

// Only the blows a test deals: no unit decides on its own to fight.
void Still(game::SoldierUnit& soldier) { soldier.CancelInvoke("ControlAttacking"); }
void Still(game::EnemyUnit& enemy) { enemy.CancelInvoke("ControlDestination"); }

Json Tally(int strikes, int landed, double damage, int kills) {
    return {{"strikes", strikes}, {"landed", landed}, {"damage", damage}, {"kills", kills}};
}

// The index of the first captured line of `ev`, or -1.
int IndexOf(FightFixture& f, const char* ev) {
    const auto& lines = f.rt.trace().Captured();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]["ev"] == ev) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST(FightReportTest, AFightsEndReportsTheBlowsOfEachKindOnBothSides) {
    FightFixture f;
    game::SoldierUnit& swordsman = f.Recruit(FightFixture::kSwordsman, {0, 0, 8.5f});
    game::SoldierUnit& archer = f.Recruit(FightFixture::kArcher, {3, 0, 0});
    game::SoldierUnit& catapult = f.Recruit(FightFixture::kCatapult, {-10, 0, 0});
    const auto monsters = f.SpawnAt({{0, 0, 10}, {-10, 0, 15}, {-9, 0, 15}});
    for (game::SoldierUnit* s : {&swordsman, &archer, &catapult}) Still(*s);
    for (game::Enemy_Monster* m : monsters) Still(*m);

    swordsman.soldierAttack->Attack();   // 50 -> 40
    swordsman.soldierAttack->Attack();   // 40 -> 30
    monsters[0]->enemyAttack->Attack();  // armour 5 and 3 of health
    monsters[0]->enemyAttack->Attack();  // the swordsman falls
    monsters[0]->enemyAttack->Attack();  // nobody near: on the King, who takes no blow while soldiers live
    EXPECT_EQ(f.king->soldierHealth->GetCurrentHealthAmount(), 20);
    archer.soldierAttack->Attack();  // at the nearest, the first monster: 30 -> 20
    f.Seconds(1);
    ASSERT_EQ(monsters[0]->enemyHealth->health, 20);
    monsters[0]->SetPosition({-10, 0, 16});
    catapult.soldierAttack->Attack();  // one bomb for the three
    f.Seconds(4);

    const auto reports = f.rt.trace().Events("fight_report");
    ASSERT_EQ(reports.size(), 1u);
    const Json expected = {
        {"ev", "fight_report"},
        {"boss", false},
        {"enemies", {{"Monster01_Small", Tally(3, 2, 16, 1)}}},
        {"soldiers",
         {{"Archer", Tally(1, 1, 10, 0)}, {"Catapult", Tally(1, 1, 180, 3)}, {"Swordsman", Tally(2, 2, 20, 0)}}}};
    Json line = reports[0];
    line.erase("t");
    line.erase("frame");
    EXPECT_EQ(line, expected);
    EXPECT_EQ(IndexOf(f, "fight_report") + 1, IndexOf(f, "fight_ended")) << "just before the fight's end";
}

// The next fight counts from zero; hits dealt by no weapon (a test's own) count for nobody; the
// boss goes by its template's name, and the King's fall reports the fight it ends.
TEST(FightReportTest, TheCountsRestartEachFightAndTheKingsFallReportsTheLastOne) {
    FightFixture f;
    game::SoldierUnit& swordsman = f.Recruit(FightFixture::kSwordsman, {0, 0, 8.5f});
    Still(swordsman);
    auto* monster = f.SpawnAt({{0, 0, 10}})[0];
    Still(*monster);
    swordsman.soldierAttack->Attack();
    monster->DecreaseHealth(1000, game::DeathType::DEFAULT);
    f.Seconds(3);
    auto reports = f.rt.trace().Events("fight_report");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["enemies"], Json::object());
    EXPECT_EQ(reports[0]["soldiers"], Json({{"Swordsman", Tally(1, 1, 10, 0)}}));

    swordsman.DecreaseCurrentHealth(1000);
    f.waveManager->currentWaveCounter = 0;
    game::Enemy_Boss* boss = f.SpawnBoss({0, 0, -98});
    ASSERT_NE(boss, nullptr);
    Still(*boss);
    for (int i = 0; i < 4; ++i) boss->enemyAttack->Attack();  // 20 health and 5 armour, 8 a blow
    EXPECT_TRUE(f.king->soldierHealth->isDead);
    reports = f.rt.trace().Events("fight_report");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["boss"], true);
    EXPECT_EQ(reports[1]["enemies"], Json({{"Boss01", Tally(4, 4, 32, 1)}}));
    EXPECT_EQ(reports[1]["soldiers"], Json::object());
    const auto& lines = f.rt.trace().Captured();
    const int died = IndexOf(f, "king_died");
    ASSERT_GT(died, 0);
    EXPECT_EQ(lines[static_cast<size_t>(died) - 1]["ev"], "fight_report") << "just before the King's fall";
}

// A permanent arrow (of damage 40 here) hits every monster on its line, each at two or more of its
// checks: one strike, landed once, with the damage of every hit and both kills.
TEST(FightReportTest, APermanentArrowLandsOnceWhateverItHits) {
    FightFixture::Options options;
    options.tune = [](FightFixture& t) {
        t.archerTemplate->GetComponent<game::LongRangeWeapon>()->isPermanent = true;
        t.archerTemplate->GetComponent<game::SoldierAttack>()->damageAmount = 40;
    };
    FightFixture f(options);
    game::SoldierUnit& archer = f.Recruit(FightFixture::kArcher, {0, 0, 0});
    Still(archer);
    const auto monsters = f.SpawnAt({{0, 0, 10}, {0, 0, 20}});
    for (game::Enemy_Monster* m : monsters) Still(*m);
    archer.soldierAttack->Attack();
    f.Seconds(4);
    const auto reports = f.rt.trace().Events("fight_report");
    ASSERT_EQ(reports.size(), 1u) << "both fell to the arrow";
    const Json& tally = reports[0]["soldiers"]["Archer"];
    EXPECT_EQ(tally["strikes"], 1);
    EXPECT_EQ(tally["landed"], 1);
    EXPECT_GE(tally["damage"].get<double>(), 160) << "every hit on the two";
    EXPECT_EQ(tally["kills"], 2);
}
