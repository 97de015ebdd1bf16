// The battle state that outlives scene loads, and the "GameContinues" mark of a battle in progress.
#include <gtest/gtest.h>

#include "game/flow/BattleManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using game::BattleManager;

namespace {
// The fixture registers a small "Menu" scene that makes its own BattleManager and loads it, so
// BattleManager::Instance is set before a test body runs. The tests then change the state through
// that instance and check it through its getters, the stored preferences and the captured error
// output.
struct BattleManagerTest : ::testing::Test {
    test::EngineFixture f;
    void SetUp() override {
        f.rt.scenes().Register("Menu", [](Scene& s) { s.CreateObject("BattleManager").AddComponent<BattleManager>(); });
        f.rt.LoadSceneNow("Menu");
    }
};
}  // namespace

TEST_F(BattleManagerTest, ALaterCopyRemovesItselfAndTheFirstKeepsItsState) {
    BattleManager* first = BattleManager::Instance;
    ASSERT_NE(first, nullptr);
    first->SetCurrentLevelIndex(2);
    first->SetCountryIndex(5);
    auto record = std::make_shared<game::UpgradeSaver::UpgradeSaveData>(0, 100, 5, 10, 1);
    first->AddToUpgradeSaveDatas(record);

    // LoadScene only asks for the switch, which comes at the end of a frame, hence the frame
    // stepped before looking.
    f.rt.scenes().LoadScene("Menu");  // the main menu loaded again brings its own copy
    f.Frames(1);
    EXPECT_EQ(BattleManager::Instance, first);
    // One more frame, so that the copy's removal has taken effect before the survivors are
    // gathered.
    f.Frames(1);
    std::vector<BattleManager*> alive;
    // The survivor may sit in the persistent scene and a copy in the active one, so both are
    // searched.
    for (auto* scene : {&f.rt.ActiveScene(), &f.rt.PersistentScene()})
        for (auto& root : scene->Roots())
            if (auto* bm = root->GetComponent<BattleManager>()) alive.push_back(bm);
    EXPECT_EQ(alive, std::vector<BattleManager*>{first});
    EXPECT_EQ(first->GetCurrentLevelIndex(), 2);
    EXPECT_EQ(first->GetCountryIndex(), 5);
    ASSERT_EQ(first->GetUpgradeSaveDatas().size(), 1u);
    // Shared pointers compare by address: this is the same record, not an equal one.
    EXPECT_EQ(first->GetUpgradeSaveDatas()[0], record);
}

TEST_F(BattleManagerTest, GameContinuesKeyMarksABattleInProgress) {
    BattleManager& bm = *BattleManager::Instance;
    EXPECT_TRUE(bm.IsPreviousBattleFinished()) << "a fresh install has no battle in progress";
    bm.SetGameContinue(1);
    EXPECT_FALSE(bm.IsPreviousBattleFinished());
    EXPECT_EQ(f.rt.prefs().GetInt("GameContinues"), 1);
    bm.SetIsBattleWon(false);  // whatever the outcome, the battle is over
    EXPECT_EQ(f.rt.prefs().GetInt("GameContinues"), 0);
    EXPECT_FALSE(bm.IsBattleWon());
    // A damaged store's other values grant no checkpoint, and say so once.
    for (int odd : {2, -1, 7}) {
        bm.SetGameContinue(odd);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(bm.IsPreviousBattleFinished()) << odd;
        EXPECT_TRUE(bm.IsPreviousBattleFinished()) << odd;
        const std::string err = testing::internal::GetCapturedStderr();
        // The text names the value 2, so it must appear in the first round and be absent for -1
        // and 7.
        EXPECT_EQ(err.find("\"GameContinues\" = 2 is neither 0 nor 1") != std::string::npos, odd == 2) << err;
    }
    // The loop left 7 in the store, so the 0 below is written by the victory.
    bm.SetIsBattleWon(true);
    EXPECT_EQ(f.rt.prefs().GetInt("GameContinues"), 0);
    EXPECT_TRUE(bm.IsBattleWon());
}

TEST_F(BattleManagerTest, UpgradeRecordsAreAddedOncePerRecordObject) {
    BattleManager& bm = *BattleManager::Instance;
    auto a = std::make_shared<game::UpgradeSaver::UpgradeSaveData>(0, 100, 5, 10, 1);
    auto twin = std::make_shared<game::UpgradeSaver::UpgradeSaveData>(0, 100, 5, 10, 1);
    bm.AddToUpgradeSaveDatas(a);
    bm.AddToUpgradeSaveDatas(a);
    bm.AddToUpgradeSaveDatas(twin);  // equal values, another record: kept
    // Three calls leave two records, because only the repeated pointer is dropped.
    EXPECT_EQ(bm.GetUpgradeSaveDatas().size(), 2u);
    bm.ClearUpgradeSaveDatas();
    EXPECT_TRUE(bm.GetUpgradeSaveDatas().empty());
}
