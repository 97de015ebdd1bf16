// The army manager: the enemies' questions about where soldiers are (which limits count a soldier
// exactly at the limit, and which soldier wins a tie), and a saved army recreated at the start of a
// continued battle.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/army/ArmyFixture.h"

using engine::Vec3;
using test::ArmyFixture;

TEST(PlayerArmyManagerTest, TheQueriesLimitsAndTies) {
    struct Case {
        const char* what;
        std::vector<Vec3> soldiers;  // in recruitment order
        Vec3 from;
        float limit;
        bool exists;              // IsSoldierExistInDistance(from, limit)
        int closest;              // GetClosestSoldier(from, limit); -1 for none
        int nearest;              // GetClosestSoldier_2(from)
        std::vector<int> inReach;  // GetSoldiersInDistance(from, limit)
    } cases[] = {
        {"an empty army", {}, {0, 0, 0}, 100, false, -1, -1, {}},
        {"the first in reach, not the nearest", {{0, 0, 8}, {0, 0, 3}}, {0, 0, 0}, 10, true, 0, 1, {0, 1}},
        {"exactly at the limit: present, but not reached", {{3, 0, 4}}, {0, 0, 0}, 5, true, -1, 0, {}},
        {"just inside the limit", {{3, 0, 4}}, {0, 0, 0}, 5.001f, true, 0, 0, {0}},
        {"out of reach", {{0, 0, 8}, {6, 0, 8}}, {0, 0, 0}, 7.9f, false, -1, 0, {}},
        {"a tie goes to the earlier recruit", {{-3, 0, 4}, {3, 0, 4}}, {0, 0, 0}, 10, true, 0, 0, {0, 1}},
        {"... whichever side it stands on", {{3, 0, 4}, {-3, 0, 4}}, {0, 0, 0}, 10, true, 0, 0, {0, 1}},
        {"distance in three dimensions", {{0, 6, 8}, {0, 0, 9}}, {0, 0, 0}, 9.5f, true, 1, 1, {1}},
        {"some in reach, in list order", {{20, 0, 0}, {4, 0, 0}, {0, 0, 1}, {-30, 0, 0}}, {1, 0, 0}, 4, true, 1, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArmyFixture f;
        for (size_t i = 0; i < c.soldiers.size(); ++i) f.army->CreateSoldier(ArmyFixture::kFoot);
        f.Seconds(ArmyFixture::kRiseDuration + 0.1);  // standing
        std::vector<game::I_Soldier*> units(f.creator->GetSoldierList());
        ASSERT_EQ(units.size(), c.soldiers.size());
        for (size_t i = 0; i < units.size(); ++i) units[i]->GetSceneObject().transform().SetPosition(c.soldiers[i]);
        auto at = [&](int i) { return i < 0 ? nullptr : units[static_cast<size_t>(i)]; };

        EXPECT_EQ(f.army->IsSoldierExistInDistance(c.from, c.limit), c.exists);
        EXPECT_EQ(f.army->GetClosestSoldier(c.from, c.limit), at(c.closest));
        EXPECT_EQ(f.army->GetClosestSoldier_2(c.from), at(c.nearest));
        std::vector<game::I_Soldier*> reach;
        for (int i : c.inReach) reach.push_back(at(i));
        EXPECT_EQ(f.army->GetSoldiersInDistance(c.from, c.limit), reach);
    }
}

TEST(PlayerArmyManagerTest, ASavedArmyIsRecreatedInLineOrderPackedFromTheFirstFreePointsAndTheFileIsLeftAlone) {
    using Saved = game::ArmySaver::ArmySaveData;
    ArmyFixture::Options options;
    options.writeSavedArmy = true;
    // Saved with gaps where soldiers had died, one line that cannot be read and one of a kind the game
    // does not have (each said on stderr).
    options.savedArmy = {Saved(static_cast<int>(ArmyFixture::kFoot), {4, 0, 8}).ToJSON(),
                         Saved(static_cast<int>(ArmyFixture::kRider), {-4, 0, 1}).ToJSON(),
                         "{\"soldierType\":",
                         Saved(999, {0, 0, 4}).ToJSON(),  // a kind the game does not have
                         Saved(static_cast<int>(ArmyFixture::kFoot), {0, 0, 20}).ToJSON(),
                         Saved(static_cast<int>(ArmyFixture::kRider), {0, 0, 11}).ToJSON()};
    ArmyFixture f(options);
    const auto readFile = [&] {
        std::ifstream in(f.dir.File("ArmyData.json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string before = readFile();
    EXPECT_EQ(f.army->GetSoldierListCount(), 0) << "nothing before the hub starts the army";

    testing::internal::CaptureStderr();
    f.army->Init(nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ArmyData.json:3: not a saved soldier; skipped"), std::string::npos) << err;
    EXPECT_NE(err.find("ArmyData.json:4: a soldier of kind 999 cannot be recruited"), std::string::npos) << err;
    EXPECT_EQ(f.CreatedKinds(), (std::vector<std::string>{"Archer", "HorseArcher_Silver", "Archer", "HorseArcher_Silver"}));
    // The first rider finds 0 held and anchors at 1 (holding 6 behind it); the foot soldier takes 2.
    EXPECT_EQ(f.CreatedPoints(), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(f.army->GetSoldierListCount(), 4);
    EXPECT_EQ(f.UnitAt(1)->GetSoldierType(), ArmyFixture::kRider);
    EXPECT_EQ(f.UnitAt(0)->GetPosition(), (Vec3{0, -5, 0})) << "placed afresh, rising";

    EXPECT_EQ(readFile(), before);
    for (const auto& e : f.rt.trace().Events("file_written"))
        EXPECT_NE(e["file"].get<std::string>(), "ArmyData.json") << "restoring writes nothing";

    // No file, or an empty one: nobody.
    for (bool write : {false, true}) {
        ArmyFixture::Options none;
        none.writeSavedArmy = write;
        ArmyFixture g(none);
        g.army->Init(nullptr);
        EXPECT_EQ(g.army->GetSoldierListCount(), 0);
        EXPECT_TRUE(g.CreatedPoints().empty());
    }
}
