// The soldier creator: the formation of 60 points filled from the centre outward, the first place
// that fits a unit's footprint, no recruit when there is no room or no template, points freed by a
// death, units rising out of the ground before they may move, and the player's upgrades per kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>

#include "game/army/ArmyFixture.h"

using engine::Vec3;
using test::ArmyFixture;

TEST(SoldierCreatorTest, SixtyFootSoldiersFillTheFormationRowByRowFromTheCentreOutwardAndTheNextFindsNoRoom) {
    ArmyFixture f;
    // Centre, left, right, far left, far right; rows 2 units apart.
    const float columnX[] = {0, -2, 2, -4, 4};
    for (int i = 0; i < 60; ++i) {
        // CreateSoldier returns the place where the unit will stand, at ground level, although the
        // unit itself starts below it.
        const Vec3 p = f.army->CreateSoldier(ArmyFixture::kFoot);
        // A point's index is row * 5 + column, with columns counted in the order of columnX.
        // Recruit 7 is column 2 of row 1, so x 2 and z 2; recruit 13 is column 3 of row 2, so x -4
        // and z 4.
        EXPECT_EQ(p, (Vec3{columnX[i % 5], 0, static_cast<float>(i / 5) * 2})) << "recruit " << i;
    }
    std::vector<int> points(60);
    std::iota(points.begin(), points.end(), 0);
    EXPECT_EQ(f.CreatedPoints(), points);
    EXPECT_EQ(f.creator->spawnPoints[7].position, (Vec3{2, 0, 2}));
    EXPECT_EQ(f.creator->spawnPoints[13].position, (Vec3{-4, 0, 4}));

    // The origin is also the place of recruit 0, so the returned value alone cannot tell a refusal
    // from a success. The counts that follow settle it.
    EXPECT_EQ(f.army->CreateSoldier(ArmyFixture::kFoot), Vec3{}) << "no room: the world origin";
    EXPECT_EQ(f.army->GetSoldierListCount(), 60);
    EXPECT_EQ(f.UnitObjects(), 60u) << "and nothing was made";
    EXPECT_EQ(f.CreatedPoints().size(), 60u);
}

TEST(SoldierCreatorTest, AUnitTakesTheFirstPlaceThatFitsItsFootprint) {
    // Rows hold five points, so ten full rows are points 0 to 49 and eleven are 0 to 54. That
    // leaves two free rows in the first case and just the last one in the second.
    std::vector<int> firstTenRows(50), firstElevenRows(55);
    std::iota(firstTenRows.begin(), firstTenRows.end(), 0);
    std::iota(firstElevenRows.begin(), firstElevenRows.end(), 0);
    struct Case {
        const char* what;
        // A rider anchored at point a also needs a + 5, the same column one row on. With 5 held,
        // anchor 0 fails and 1 with 6 is taken. Anchor 50 pairs with 55, but an anchor from 55 on
        // has no next row.
        game::SoldierType kind;
        std::vector<int> held;   // points held by others before the recruit
        int anchor;              // -1: nothing is recruited
        // A machine takes its anchor and the point behind it, then its side points in both rows.
        // From the centre, 0 brings 5, then 1, 2, 6 and 7. At the far left, 3 brings 8, then its
        // single inner neighbour 1 and 6 behind that. With 1 and 7 held, anchors 0 and 3 need 1,
        // while 4 and 5 need 7, so 8 is the first that fits.
        std::vector<int> holds;  // the new unit's points, in the order it takes them
        Vec3 at;
    } cases[] = {
        {"a rider on an empty field", ArmyFixture::kRider, {}, 0, {0, 5}, {0, 0, 1}},
        {"a rider skips a point whose next-row point is held", ArmyFixture::kRider, {5}, 1, {1, 6}, {-2, 0, 1}},
        {"... as often as it must", ArmyFixture::kRider, {5, 6, 7}, 3, {3, 8}, {-4, 0, 1}},
        {"a rider in the last row but one", ArmyFixture::kRider, firstTenRows, 50, {50, 55}, {0, 0, 21}},
        {"a rider never anchors in the last row", ArmyFixture::kRider, firstElevenRows, -1, {}, {}},
        {"a machine in the centre holds six points", ArmyFixture::kMachine, {}, 0, {0, 5, 1, 2, 6, 7}, {0, 0, 1}},
        {"a machine never anchors in column 1 or 2: far left, four points", ArmyFixture::kMachine, {0}, 3, {3, 8, 1, 6}, {-4, 0, 1}},
        {"far right, four points", ArmyFixture::kMachine, {0, 3}, 4, {4, 9, 2, 7}, {4, 0, 1}},
        {"the next row's centre", ArmyFixture::kMachine, {0, 3, 4}, 5, {5, 10, 6, 7, 11, 12}, {0, 0, 3}},
        {"a machine needs the point behind its anchor", ArmyFixture::kMachine, {5, 8, 9}, 10, {10, 15, 11, 12, 16, 17}, {0, 0, 5}},
        // Every point a machine covers must be free, its sides too: it never stands on a soldier.
        {"a machine skips places where a side point is held", ArmyFixture::kMachine, {1}, 4, {4, 9, 2, 7}, {4, 0, 1}},
        {"... a side point in the row behind too", ArmyFixture::kMachine, {1, 7}, 8, {8, 13, 6, 11}, {-4, 0, 3}},
        {"a kind without a template", ArmyFixture::kNoTemplate, {}, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArmyFixture f;
        // The points are marked directly, with no unit on them, so the object and list counts
        // below concern the one recruit alone.
        for (int i : c.held) f.creator->spawnPoints[static_cast<size_t>(i)].isFilled = true;
        const Vec3 p = f.army->CreateSoldier(c.kind);
        EXPECT_EQ(p, c.at);
        if (c.anchor < 0) {
            EXPECT_EQ(f.army->GetSoldierListCount(), 0);
            EXPECT_EQ(f.UnitObjects(), 0u);
            EXPECT_TRUE(f.CreatedPoints().empty());
            // A refused recruit must leave the formation as it was, with no point reserved halfway
            // through the search.
            EXPECT_EQ(f.FilledPoints(), c.held);
            continue;
        }
        ASSERT_EQ(f.army->GetSoldierListCount(), 1);
        game::SoldierUnit* unit = f.UnitAt(0);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetSoldierType(), c.kind);
        // This comparison is sensitive to order, unlike the check of filled points below.
        EXPECT_EQ(unit->GetSoldierLocator()->GetSpawnPointIndices(), c.holds);
        // A unit is reported under its anchor alone, however many points it holds.
        EXPECT_EQ(f.CreatedPoints(), std::vector<int>{c.anchor});
        // The set merges the held points with the new ones and sorts them, to match the ascending
        // order of FilledPoints().
        std::set<int> filled(c.held.begin(), c.held.end());
        filled.insert(c.holds.begin(), c.holds.end());
        EXPECT_EQ(f.FilledPoints(), std::vector<int>(filled.begin(), filled.end()));
        // Height is left out because the unit is still below the ground at this moment, while c.at
        // has y 0.
        EXPECT_EQ(unit->GetPosition().x, c.at.x);
        EXPECT_EQ(unit->GetPosition().z, c.at.z);
    }
}

TEST(SoldierCreatorTest, ADeadUnitsPointsAreFreeAndTheNextRecruitTakesTheLowestThatFits) {
    ArmyFixture f;
    for (int i = 0; i < 7; ++i) f.army->CreateSoldier(ArmyFixture::kFoot);
    // Recruits take points 0 to 6 in turn, so unit 1 stands on point 1, left of the centre.
    game::SoldierUnit* left = f.UnitAt(1);
    left->DecreaseCurrentHealth(1000);
    EXPECT_EQ(f.army->GetSoldierListCount(), 6);
    // The body still exists as an object for a while, so the list is searched for the pointer
    // itself.
    EXPECT_EQ(std::count(f.creator->GetSoldierList().begin(), f.creator->GetSoldierList().end(), left), 0);
    EXPECT_EQ(f.army->CreateSoldier(ArmyFixture::kFoot), (Vec3{-2, 0, 0})) << "the dead man's place";
    // Point 1 has been refilled and 0 to 6 are held again, so the next free one is 7.
    EXPECT_EQ(f.army->CreateSoldier(ArmyFixture::kFoot), (Vec3{2, 0, 2}));
    EXPECT_EQ(f.CreatedPoints(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 1, 7}));
    // Seven first recruits and two later ones make nine objects, the dead one included. After the
    // 2.5 s that a body stays, eight are left.
    EXPECT_EQ(f.UnitObjects(), 9u) << "the body stays a while";
    f.Seconds(2.6);
    EXPECT_EQ(f.UnitObjects(), 8u);

    // A machine's six points are all free again after it falls.
    ArmyFixture g;
    g.army->CreateSoldier(ArmyFixture::kMachine);
    g.army->CreateSoldier(ArmyFixture::kFoot);
    // The machine holds 0, 1, 2, 5, 6 and 7, which makes 3 the lowest free point for the foot
    // soldier.
    EXPECT_EQ(g.FilledPoints(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7}));
    g.UnitAt(0)->DecreaseCurrentHealth(1000);
    EXPECT_EQ(g.FilledPoints(), std::vector<int>{3});
    EXPECT_EQ(g.army->CreateSoldier(ArmyFixture::kFoot), Vec3{});  // point 0, the centre of row 0
    EXPECT_EQ(g.army->CreateSoldier(ArmyFixture::kFoot), (Vec3{-2, 0, 0}));
    // The first recruit after the fall returned the origin, which a refusal would return too. The
    // second 0 in this list proves that point 0 was really taken.
    EXPECT_EQ(g.CreatedPoints(), (std::vector<int>{0, 3, 0, 1}));
}

TEST(SoldierCreatorTest, ANewUnitRisesOutOfTheGroundAndItsAgentWaitsUntilItStands) {
    ArmyFixture f;
    const Vec3 at = f.army->CreateSoldier(ArmyFixture::kRider);
    f.army->CreateSoldier(ArmyFixture::kFoot);
    game::SoldierUnit* rider = f.UnitAt(0);
    game::SoldierUnit* foot = f.UnitAt(1);
    engine::NavAgent* agent = rider->gameObject().GetComponent<engine::NavAgent>();
    ASSERT_NE(agent, nullptr);
    // A new unit starts 5 units under its place and is lifted to y 0 during the rise.
    for (game::SoldierUnit* u : {rider, foot}) EXPECT_EQ(u->GetPosition().y, -5) << "just recruited";
    EXPECT_FALSE(agent->enabled());

    f.Frames(1);
    f.Seconds(ArmyFixture::kRiseDuration / 2);
    for (game::SoldierUnit* u : {rider, foot}) {
        EXPECT_GT(u->GetPosition().y, -5);
        EXPECT_LT(u->GetPosition().y, 0);
    }
    EXPECT_FALSE(agent->enabled()) << "still rising";

    // The small extra time carries the clock past the end of the rise, so the exact comparison
    // with 0 sees the finished height and not the last step before it.
    f.Seconds(ArmyFixture::kRiseDuration / 2 + 0.02);
    for (game::SoldierUnit* u : {rider, foot}) EXPECT_EQ(u->GetPosition().y, 0);
    EXPECT_TRUE(agent->enabled());
    // The rider ends exactly on the place CreateSoldier promised, so switching its agent on has
    // not shifted it.
    EXPECT_EQ(rider->GetPosition(), at);
}

TEST(SoldierCreatorTest, TheFirstUpgradeRecordOfAKindGivesItsStatsAndKindsWithoutOneKeepTheTemplates) {
    using Record = game::UpgradeSaver::UpgradeSaveData;
    ArmyFixture::Options options;
    // The foot soldier has two records with quite different numbers, this one and the last. A
    // result of 999 health would mean that the later record had won.
    options.upgrades = {std::make_shared<Record>(static_cast<int>(ArmyFixture::kFoot), 150, 12, 25, 1.5f),
                        std::make_shared<Record>(static_cast<int>(ArmyFixture::kMachine), 300, 40, 60, 0.5f),
                        std::make_shared<Record>(static_cast<int>(ArmyFixture::kFoot), 999, 99, 99, 9)};
    ArmyFixture f(options);
    ASSERT_NE(game::BattleManager::Instance, nullptr);
    // The order of these three recruits matters: expected[] and the soldier_created events are
    // matched to the units by index.
    f.army->CreateSoldier(ArmyFixture::kFoot);
    f.army->CreateSoldier(ArmyFixture::kRider);
    f.army->CreateSoldier(ArmyFixture::kMachine);

    struct Stats {
        // The rider has no record, so the middle row repeats the fixture's template constants.
        float health, armour, damage, speed;
    } expected[] = {{150, 12, 25, 1.5f},
                    {ArmyFixture::kHealth, ArmyFixture::kArmour, ArmyFixture::kDamage, ArmyFixture::kAttackSpeed},
                    {300, 40, 60, 0.5f}};
    const auto created = f.rt.trace().Events("soldier_created");
    ASSERT_EQ(created.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Stats& s = expected[i];
        game::SoldierUnit* unit = f.UnitAt(i);
        EXPECT_EQ(unit->GetBaseHealthAmount(), s.health);
        // An upgrade has to raise the current amounts along with the base ones; otherwise a foot
        // soldier with a base of 150 would enter the battle already hurt.
        EXPECT_EQ(unit->GetCurrentHealthAmount(), s.health) << "a recruit starts whole";
        EXPECT_EQ(unit->GetBaseArmourAmount(), s.armour);
        EXPECT_EQ(unit->GetCurrentArmourAmount(), s.armour);
        EXPECT_EQ(unit->GetDamageAmount(), s.damage);
        EXPECT_EQ(unit->GetAttackSpeed(), s.speed);
        // The event must carry the upgraded numbers as well, which requires the stats to be
        // applied before it is written.
        EXPECT_EQ(created[i]["healthAmount"].get<float>(), s.health);
        EXPECT_EQ(created[i]["armourAmount"].get<float>(), s.armour);
        EXPECT_EQ(created[i]["damageAmount"].get<float>(), s.damage);
        EXPECT_EQ(created[i]["attackSpeed"].get<float>(), s.speed);
    }
}
