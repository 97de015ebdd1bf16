// The dice store saver: it reads its file at creation, its additions replace the same die on the
// same slot, and removing a slot's dice rewrites the file at once.
#include <gtest/gtest.h>

#include "SaverFixture.h"
#include "game/persistence/DiceStoreSaver.h"

using namespace game;
using Dice = DiceStoreSaver::DiceStoreData;

namespace {
std::string L(int dice, int slot) { return Dice(dice, slot).ToJSON(); }
}  // namespace

TEST(DiceStoreSaverTest, ReadsAnExistingFileIntoItsListAtCreation) {
    test::SaverFixture f;
    f.Write("DiceStoreData.json", L(4, 1) + "\nnot a die\n" + L(2, 0) + "\n");
    auto& saver = f.Create<DiceStoreSaver>();
    EXPECT_EQ(saver.SaveFilePath(), f.dir.str() + "/DiceStoreData.json");
    EXPECT_EQ(saver.GetSavedDiceStoreData(), (std::vector<std::string>{L(4, 1), "not a die", L(2, 0)}));

    test::SaverFixture fresh;
    EXPECT_TRUE(fresh.Create<DiceStoreSaver>().GetSavedDiceStoreData().empty());
}

TEST(DiceStoreSaverTest, SameDieTwiceIsOneLineUntilItsSlotIsEmptied) {
    test::SaverFixture f;
    auto& saver = f.Create<DiceStoreSaver>();
    saver.AddToDiceStoreDataList(4, 1);
    saver.AddToDiceStoreDataList(4, 1);
    EXPECT_EQ(saver.GetSavedDiceStoreData(), std::vector<std::string>{R"({"diceNumber":4,"slotIndex":1})"});
    EXPECT_FALSE(f.Exists("DiceStoreData.json")) << "adding writes nothing";

    saver.RemoveFromDiceStoreDataList(1);
    EXPECT_TRUE(saver.GetSavedDiceStoreData().empty());
    ASSERT_TRUE(f.Exists("DiceStoreData.json")) << "the removal saves at once";
    EXPECT_EQ(f.Read("DiceStoreData.json"), "");
}

TEST(DiceStoreSaverTest, AddingReplacesOnlyTheSameDieOnTheSameSlotAndRemovingKeepsTheOthersInOrder) {
    test::SaverFixture f;
    f.Write("DiceStoreData.json", L(4, 1) + "\n" + L(2, 3) + "\n{broken\n");
    auto& saver = f.Create<DiceStoreSaver>();
    saver.AddToDiceStoreDataList(4, 1);  // the same die again goes to the end
    saver.AddToDiceStoreDataList(5, 1);  // another die on slot 1 is one more line
    saver.AddToDiceStoreDataList(6, 0);
    EXPECT_EQ(saver.GetSavedDiceStoreData(), (std::vector<std::string>{L(2, 3), "{broken", L(4, 1), L(5, 1), L(6, 0)}));

    saver.RemoveFromDiceStoreDataList(1);
    std::vector<std::string> left = {L(2, 3), "{broken", L(6, 0)};
    EXPECT_EQ(saver.GetSavedDiceStoreData(), left) << "a line that is no die matches no slot and stays";
    EXPECT_EQ(*saver.LoadDiceStoreData(), left);

    saver.RemoveFromDiceStoreDataList(9);  // nothing on that slot: the file is still rewritten
    EXPECT_EQ(f.rt.trace().Events("file_written").size(), 2u);
    EXPECT_EQ(*saver.LoadDiceStoreData(), left);
    EXPECT_FALSE(f.rt.trace().Events("save_line_skipped").empty());
}
