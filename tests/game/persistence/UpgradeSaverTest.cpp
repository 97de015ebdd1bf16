// The upgrade saver: every purchase writes the whole list of soldier kinds' stats again.
#include <gtest/gtest.h>

#include "SaverFixture.h"
#include "game/persistence/UpgradeSaver.h"

using namespace game;
using Upgrade = UpgradeSaver::UpgradeSaveData;

TEST(UpgradeSaverTest, EachSaveRewritesEveryKindFromANewList) {
    test::SaverFixture f;
    auto& saver = f.Create<UpgradeSaver>();
    EXPECT_EQ(saver.SaveFilePath(), "") << "the upgrade manager calls Init";
    saver.Init();
    EXPECT_FALSE(saver.LoadUpgradeData().has_value());

    saver.InitSavedUpgradeData();
    saver.SetUpgradeDataList(0, 100.0f, 0.0f, 10.0f, 1.0f);
    saver.SetUpgradeDataList(1, 80.0f, 0.1f, 12.5f, 1.2f);
    ASSERT_TRUE(saver.SaveUpgradeData());
    EXPECT_TRUE(saver.GetSavedUpgradeData().empty());

    // A purchase: the stats of kind 1 grow, every line is written again.
    saver.SetUpgradeDataList(7, 1.0f, 1.0f, 1.0f, 1.0f);
    saver.InitSavedUpgradeData();  // starts over: kind 7 is gone
    saver.SetUpgradeDataList(0, 100.0f, 0.0f, 10.0f, 1.0f);
    saver.SetUpgradeDataList(1, 96.0f, 0.1f, 12.5f, 1.2f);
    ASSERT_TRUE(saver.SaveUpgradeData());
    EXPECT_EQ(LineSaver::ParseLines<Upgrade>(*saver.LoadUpgradeData()),
              (std::vector<Upgrade>{Upgrade(0, 100.0f, 0.0f, 10.0f, 1.0f), Upgrade(1, 96.0f, 0.1f, 12.5f, 1.2f)}));
    EXPECT_EQ(f.Read("UpgradeData.json"),
              "{\"soldierType\":0,\"healthAmount\":100,\"armourAmount\":0,\"damageAmount\":10,\"attackSpeed\":1}\n"
              "{\"soldierType\":1,\"healthAmount\":96,\"armourAmount\":0.1,\"damageAmount\":12.5,\"attackSpeed\":1.2}\n");
}
