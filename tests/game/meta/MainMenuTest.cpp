// The main menu's conductor and its continue panel, on the real menu: the panel opens exactly when
// a battle is in progress; yes leaves for it, no and close throw it away and keep everything else;
// play offers the battle button, battle leaves for the battle (the tutorial's menu phase stays
// open until its upgrade lesson has been shown);
// the upgrade tab hides the battle button and freezes the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/ObjectPath.h"
#include "game/battle/GameManager.h"
#include "game/flow/BattleManager.h"
#include "game/flow/Loader.h"
#include "game/meta/MapController.h"
#include "support/BattleFixture.h"

namespace fs = std::filesystem;

namespace {
struct MenuFixture : test::BattleFixture {
    explicit MenuFixture(int gameContinues = 0) {
        if (gameContinues != 0) {
            SaveCheckpoint(2, true);
            rt().prefs().SetInt("GameContinues", gameContinues);
            rt().files().ReplaceText(data.File("DiceStoreData.json"), "{\"diceNumber\":4,\"slotIndex\":1}\n");
            rt().files().ReplaceText(data.File("UpgradeData.json"), "{\"soldierType\":0}\n");
        }
        rt().prefs().SetFloat("MoneyAmount", 70);
        rt().LoadSceneNow("MainMenu");
        Frames(2);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = engine::ObjectPath::Find(rt(), path);
        return o && o->ActiveInHierarchy();
    }
};
constexpr const char* kPanel = "Canvas/ContinuePanel";
}  // namespace

TEST(MainMenuTest, TheContinuePanelOpensExactlyWhenABattleIsInProgress) {
    // Only the checkpoint's 1 is a battle to continue: a damaged store's -3 or 2 is none.
    for (int gameContinues : {0, 1, -3, 2}) {
        MenuFixture f(gameContinues);
        EXPECT_EQ(f.Shown(kPanel), gameContinues == 1) << "GameContinues " << gameContinues;
    }
}

TEST(MainMenuTest, NoAndCloseThrowTheSavedBattleAwayAndKeepMoneyAndUpgrades) {
    for (const char* button : {"NoButton", "CloseButton"}) {
        SCOPED_TRACE(button);
        MenuFixture f(1);
        f.Tap(std::string(kPanel) + "/Window/" + button);
        EXPECT_FALSE(f.Shown(kPanel));
        engine::Preferences& prefs = f.rt().prefs();
        EXPECT_EQ(prefs.GetInt("GameContinues", -1), 0);
        EXPECT_EQ(prefs.GetInt("WaveCounter", -1), 0);
        EXPECT_EQ(prefs.GetInt("IsBossEliminated", -1), 0);
        EXPECT_FALSE(fs::exists(f.data.File("ArmyData.json")));
        EXPECT_FALSE(fs::exists(f.data.File("DiceStoreData.json")));
        EXPECT_TRUE(fs::exists(f.data.File("UpgradeData.json")));
        EXPECT_EQ(prefs.GetFloat("MoneyAmount"), 70.0f);
        EXPECT_EQ(f.rt().ActiveScene().Name(), "MainMenu");
        const auto answers = f.rt().trace().Events("continue_answered");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0]["answer"], "no");
    }
}

TEST(MainMenuTest, YesLeavesForTheSavedBattleWhichContinuesAfterItsBossForTheTargetCountry) {
    MenuFixture f(1);
    game::BattleManager::Instance->SetCountryIndex(7);  // the country of an earlier battle of this run
    f.Tap(std::string(kPanel) + "/Window/YesButton");
    EXPECT_EQ(game::BattleManager::Instance->GetCountryIndex(), 0) << "the target's, as the battle button gives";
    EXPECT_EQ(f.rt().trace().Events("continue_answered").at(0)["answer"], "yes");
    EXPECT_TRUE(game::Loader::ToBattleScene());
    EXPECT_EQ(f.rt().ActiveScene().Name(), "LoadingScene");
    f.Seconds(4);
    ASSERT_EQ(f.rt().ActiveScene().Name(), "GameScene");
    EXPECT_EQ(f.hub().GetTurnIndex(), 3);
    EXPECT_TRUE(fs::exists(f.data.File("ArmyData.json")));
}

TEST(MainMenuTest, PlayOffersTheBattleWhichStoresTheMenuPhaseAndLeavesForTheBattle) {
    MenuFixture f;
    EXPECT_FALSE(f.Shown("Canvas/BattleButton")) << "hidden until the camera has reached the target";
    f.Tap("Canvas/TabBar/PlayButton");
    f.Seconds(0.3);
    ASSERT_TRUE(f.Shown("Canvas/BattleButton"));
    f.Tap("Canvas/TabBar/UpgradeButton");
    EXPECT_FALSE(f.Shown("Canvas/BattleButton")) << "the upgrade tab hides it";
    game::MapController* map = nullptr;
    for (const auto& o : f.rt().ActiveScene().Roots())
        if (auto* m = o->GetComponentInChildren<game::MapController>()) map = m;
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->canMove) << "the map is frozen under the upgrade panel";
    f.Tap("Canvas/TabBar/PlayButton");
    f.Seconds(0.3);
    f.Tap("Canvas/BattleButton");
    EXPECT_EQ(f.rt().prefs().GetInt("MainMenuPhaseFinished"), 0)
        << "the menu's upgrade lesson, after the first conquest, is still to come";
    EXPECT_TRUE(game::Loader::ToBattleScene());
    f.Seconds(4);
    EXPECT_EQ(f.rt().ActiveScene().Name(), "GameScene");
}
