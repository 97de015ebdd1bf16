// The army saver: a checkpoint's army, written and read back, and the list that starts over after
// every save.
#include <gtest/gtest.h>

#include "SaverFixture.h"
#include "game/persistence/ArmySaver.h"

using namespace game;
using Army = ArmySaver::ArmySaveData;

TEST(ArmySaverTest, PathIsSetByInitAndEverySaveStartsANewList) {
    test::SaverFixture f;
    auto& saver = f.Create<ArmySaver>();
    EXPECT_TRUE(saver.GetSavedArmyData().empty());
    EXPECT_EQ(saver.SaveFilePath(), "") << "the army manager sets the path later";
    saver.Init();
    EXPECT_EQ(saver.SaveFilePath(), f.dir.str() + "/ArmyData.json");

    saver.SetArmyDataList(3, {1.5f, 0.0f, -2.0f});
    saver.SetArmyDataList(0, {-0.5f, 0.0f, 4.25f});
    ASSERT_TRUE(saver.SaveArmyData());
    EXPECT_TRUE(saver.GetSavedArmyData().empty());
    EXPECT_EQ(LineSaver::ParseLines<Army>(*saver.LoadArmyData()),
              (std::vector<Army>{Army(3, {1.5f, 0.0f, -2.0f}), Army(0, {-0.5f, 0.0f, 4.25f})}));

    // A second save without new soldiers writes an empty army.
    ASSERT_TRUE(saver.SaveArmyData());
    EXPECT_EQ(f.Read("ArmyData.json"), "");
}

TEST(ArmySaverTest, CorruptLineIsSkippedAndTheFileIsKept) {
    test::SaverFixture f;
    std::string text = Army(3, {1, 0, 2}).ToJSON() + "\n{\"soldierType\":\n" + Army(5, {0, 0, 0}).ToJSON() + "\n";
    f.Write("ArmyData.json", text);
    auto& saver = f.Create<ArmySaver>();
    saver.Init();
    auto lines = saver.LoadArmyData();
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(LineSaver::ParseLines<Army>(*lines), (std::vector<Army>{Army(3, {1, 0, 2}), Army(5, {0, 0, 0})}));
    auto skipped = f.rt.trace().Events("save_line_skipped");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0]["file"], "ArmyData.json");
    EXPECT_EQ(skipped[0]["line"], 2);
    EXPECT_EQ(f.Read("ArmyData.json"), text);
}
