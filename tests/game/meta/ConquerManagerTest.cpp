// The conquest of the ten countries of WorldMap.json: a won battle conquers the target and moves
// the target and the level on together, stopping at the last country, in one write stored by the
// victory; the real main menu then only shows it: the conquered country takes its colour a second
// after the menu starts, the game-finished panel shows after the last one, the menu writes nothing
// of it. A lost battle changes nothing; a save beyond the map is clamped; play targets and flies.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/DataFiles.h"
#include "engine/services/Preferences.h"
#include "engine/input/ObjectPath.h"
#include "game/flow/BattleManager.h"
#include "game/meta/ConquerManager.h"
#include "game/config/GameConfig.h"
#include "game/meta/Conquest.h"
#include "game/meta/MapController.h"
#include "support/BattleFixture.h"

namespace {
// Each test seeds the preferences, then calls Open, which stages a battle's result and loads the
// real main menu on top of it. What follows is read from the preferences, the trace and the menu's
// own objects. The seeding has to come before Open, because a victory is stored there from the
// target found in the preferences.
struct Menu : test::BattleFixture {
    // Opens the menu as it comes back from a battle: `won` (its victory stored the conquest) or
    // lost, fought at `level`. Counts the writes of the preference store the menu makes.
    void Open(bool won, int level) {
        rt().LoadSceneNow("MainMenu");  // the battle state that outlives the scene
        // Goes through Instance, so it has to follow the load above.
        game::BattleManager::Instance->SetCurrentLevelIndex(level);
        if (won) {
            // SetIsBattleWon also clears "GameContinues", so it shares the batch with the conquest
            // and both go out together. The batch closes with this block, before the counter below
            // is installed, so the victory's own write is not counted as the menu's.
            engine::Preferences::Batch together(rt().prefs());
            game::Conquest::Store(rt().prefs(), rt().trace(), config().worldMap, level);
            game::BattleManager::Instance->SetIsBattleWon(true);
        }
        rt().files().SetOnWrite([this] {
            ++menuWrites;
            return true;
        });
        // This second load is the visit under test: its menu finds the level and the outcome set
        // above.
        rt().LoadSceneNow("MainMenu");
        Frames(2);
        // Taken off again so that later writes, such as the map position kept after a flight, stay
        // out of the count.
        rt().files().SetOnWrite(nullptr);
    }
    int menuWrites = 0;
    // Valid only while the menu is loaded, since Find gives null when no root holds the component.
    game::ConquerManager& conquer() { return *Find<game::ConquerManager>(); }
    template <class T>
    T* Find() {
        for (const auto& o : rt().ActiveScene().Roots())
            if (T* c = o->GetComponentInChildren<T>()) return c;
        return nullptr;
    }
    // False both when the path leads to no object and when the object or one of its parents is
    // switched off.
    bool Shown(const std::string& path) {
        engine::GameObject* o = engine::ObjectPath::Find(rt(), path);
        return o && o->ActiveInHierarchy();
    }
    // The default of -1 tells a key that was never written from one stored as 0.
    int Pref(const char* key) { return rt().prefs().GetInt(key, -1); }
};

// Exact on all four channels, so a colour partly on its way to another does not match.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

TEST(ConquerManagerTest, AWonBattleConquersTheTargetAndMovesTargetAndLevelOnUpToTheLastCountry) {
    struct Case {
        int level, target;
        int newLevel, newTarget;
        bool finished;
        const char* name;
    };
    // The first two countries, the step onto the last one (8 to 9, not finished yet) and the last
    // itself, where target and level stay at 9 and the finished panel shows.
    for (const Case& c : {Case{0, 0, 1, 1, false, "Valoria"}, Case{1, 1, 2, 2, false, "Drakmoor"},
                          Case{8, 8, 9, 9, false, "Emberpeak"}, Case{9, 9, 9, 9, true, "Ironcrown"}}) {
        SCOPED_TRACE(c.name);
        Menu m;
        m.rt().prefs().SetInt("TargetCountry", c.target);
        m.rt().prefs().SetInt("LevelIndex", c.level);
        m.rt().prefs().SetInt("GameContinues", 1);
        m.Open(true, c.level);
        // The key carries the target from before the win: with target 8, "CountryConqured8" is set
        // while "TargetCountry" moves on to 9.
        EXPECT_EQ(m.Pref(("CountryConqured" + std::to_string(c.target)).c_str()), 1);
        EXPECT_EQ(m.Pref("TargetCountry"), c.newTarget);
        EXPECT_EQ(m.Pref("LevelIndex"), c.newLevel);
        EXPECT_EQ(m.Pref("FirstCountryConqured"), 1);
        EXPECT_EQ(m.Pref("GameContinues"), 0);
        EXPECT_EQ(game::BattleManager::Instance->GetCurrentLevelIndex(), c.newLevel);
        // Open set this to true, so the menu has used up the mark and its next visit will not
        // celebrate again.
        EXPECT_FALSE(game::BattleManager::Instance->IsBattleWon());
        EXPECT_EQ(m.Shown("Canvas/GameFinishedPanel"), c.finished);
        EXPECT_EQ(m.menuWrites, 0) << "the menu only shows what the victory stored";
        EXPECT_FALSE(m.Shown("Canvas/LoadingPanel")) << "hidden once a country is conquered";
        const auto events = m.rt().trace().Events("country_conquered");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["position"], c.target);
        EXPECT_EQ(events[0]["name"], c.name);
    }
}

TEST(ConquerManagerTest, ALostBattleOrAFreshInstallChangesNothingAndLeavesTheWelcomeShown) {
    Menu m;
    m.rt().prefs().SetInt("LevelIndex", 1);
    m.rt().prefs().SetInt("TargetCountry", 1);
    // With `won` false nothing is stored and the outcome is left alone, so the seeded 1 and 1 must
    // come back unchanged.
    m.Open(false, 1);
    EXPECT_EQ(m.Pref("TargetCountry"), 1);
    EXPECT_EQ(m.Pref("LevelIndex"), 1);
    // Still the default of -1: the key was never written, not merely stored as 0.
    EXPECT_EQ(m.Pref("CountryConqured1"), -1);
    EXPECT_EQ(m.Pref("FirstCountryConqured"), -1);
    EXPECT_TRUE(m.Shown("Canvas/LoadingPanel"));
    EXPECT_FALSE(m.Shown("Canvas/GameFinishedPanel"));
    EXPECT_TRUE(m.rt().trace().Events("country_conquered").empty());
    for (const auto& country : m.conquer().countries) EXPECT_TRUE(Same(country->spriteRenderer->color, m.conquer().standartColor));
}

TEST(ConquerManagerTest, TheConqueredColourAndTheLostLabelComeASecondAfterTheMenuStarts) {
    Menu m;
    // No target was seeded, so the conquest falls on the first country, position 0.
    m.Open(true, 0);
    game::Country& valoria = *m.conquer().countries[0];
    EXPECT_TRUE(valoria.animator->GetBool("isConqured"));
    EXPECT_TRUE(valoria.flagGo->ActiveSelf()) << "the flag rises";
    // Only two frames have passed since the menu loaded, well inside the one-second wait.
    EXPECT_TRUE(Same(valoria.spriteRenderer->color, m.conquer().standartColor));
    EXPECT_TRUE(valoria.countryNameText->gameObject().ActiveSelf());
    m.Seconds(1.0);
    EXPECT_TRUE(Same(valoria.spriteRenderer->color, m.conquer().conquredColor));
    EXPECT_FALSE(valoria.countryNameText->gameObject().ActiveSelf());
    EXPECT_EQ(valoria.animator->CurrentState(), "Conquered");

    // The next visit only colours it.
    m.rt().LoadSceneNow("MainMenu");
    m.Frames(2);
    // Looked up afresh, because the reload built new countries and `valoria` belongs to the scene
    // that is gone.
    game::Country& again = *m.conquer().countries[0];
    EXPECT_FALSE(again.animator->GetBool("isConqured"));
    // Two frames are enough here: a country conquered earlier is coloured without the one-second
    // wait.
    EXPECT_TRUE(Same(again.spriteRenderer->color, m.conquer().conquredColor));
    EXPECT_FALSE(again.countryNameText->gameObject().ActiveSelf());
    EXPECT_TRUE(again.flagGo->ActiveSelf());
}

TEST(ConquerManagerTest, ASaveBeyondTheMapIsClampedToTheLastCountryWithAMessage) {
    Menu m;
    // The ten countries have positions 0 to 9, so both 17 and 19 come down to 9.
    m.rt().prefs().SetInt("TargetCountry", 17);
    m.rt().prefs().SetInt("LevelIndex", 19);
    // The capture spans the whole of Open, so it catches the messages whether the victory's store
    // or the menu prints them.
    testing::internal::CaptureStderr();
    m.Open(true, 19);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"TargetCountry\" = 17"), std::string::npos) << err;
    EXPECT_NE(err.find("\"LevelIndex\" = 19"), std::string::npos) << err;
    EXPECT_EQ(m.Pref("CountryConqured9"), 1) << "the last country is the one won";
    EXPECT_EQ(m.Pref("TargetCountry"), 9);
    EXPECT_EQ(m.Pref("LevelIndex"), 9);
    EXPECT_TRUE(m.Shown("Canvas/GameFinishedPanel"));
    m.Tap("Canvas/GameFinishedPanel/Window/CloseButton");
    EXPECT_FALSE(m.Shown("Canvas/GameFinishedPanel")) << "the celebration closes";
    m.Tap("Canvas/TabBar/PlayButton");
    m.Seconds(0.3);
    EXPECT_TRUE(m.Shown("Canvas/BattleButton"));
}

TEST(ConquerManagerTest, PlayTargetsTheCountryAndFliesTheCameraThereWhereItsPositionIsKept) {
    Menu m;
    m.rt().prefs().SetInt("TargetCountry", 2);
    m.Open(false, 2);
    // Position 2 is the third country; nothing is conquered, so a flight there is the only change
    // expected.
    game::Country& target = *m.conquer().GetTargetCountry();
    m.Tap("Canvas/TabBar/PlayButton");
    EXPECT_TRUE(target.animator->GetBool("isTargeted"));
    EXPECT_TRUE(Same(target.spriteRenderer->color, m.conquer().targetedColor));
    // By now the camera's flight is over, so its position can be compared with the country's.
    m.Seconds(0.3);
    const engine::Vec3 at = target.transform().Position();
    const engine::Vec3 camera = m.Find<game::MapController>()->mainCamera->transform().Position();
    EXPECT_NEAR(camera.x, at.x, 1e-3);
    EXPECT_NEAR(camera.z, at.z, 1e-3);
    // A target away from zero also keeps the z checks from passing on a value left at 0.
    EXPECT_GT(at.z, 1.0f) << "the third country lies north of the first";
    EXPECT_NEAR(m.rt().prefs().GetFloat("MapPositionX"), at.x, 1e-3);
    EXPECT_NEAR(m.rt().prefs().GetFloat("MapPositionZ"), at.z, 1e-3);
    // Going to another tab takes back both signs of targeting, the animator's flag and the colour.
    m.Tap("Canvas/TabBar/UpgradeButton");
    EXPECT_FALSE(target.animator->GetBool("isTargeted"));
    EXPECT_TRUE(Same(target.spriteRenderer->color, m.conquer().standartColor));
}
