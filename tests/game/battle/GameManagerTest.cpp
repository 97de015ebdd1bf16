// The battle hub's start: a saved army stands before the level's monster pools are switched on and
// before the wave counter is loaded, and the battle is reported to analytics as "Level " and the
// level index plus 1.
#include <gtest/gtest.h>

#include <memory>

#include "game/army/ArmyFixture.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/battle/WaveManager.h"
#include "game/combat/PoolManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/flow/BattleManager.h"
#include "support/BattleFixture.h"

namespace {
// On a monster copy: what the battle looked like when its pool filled itself.
struct Probe : engine::ComponentOf<Probe> {
    // Static because the test holds no pointer to the copy the pool makes; -1 is a value no count
    // gives, so a probe that never ran can't pass for one that saw 0.
    static inline int soldiers = -1;
    static inline int waveCounter = -1;
    void OnCreate() override {
        game::GameManager* hub = game::GameManager::Instance;
        soldiers = hub->GetPlayerArmyManager()->GetSoldierListCount();
        waveCounter = hub->GetWaveManager()->GetCurrentWaveCounter();
    }
};
}  // namespace

TEST(GameManagerTest, ASavedArmyStandsBeforeTheMonsterPoolsFillAndBeforeTheWaveCounterIsLoaded) {
    using Saved = game::ArmySaver::ArmySaveData;
    // Four waves have indexes 0 to 3, so the saved counter of 3 set below names a wave that
    // exists.
    auto waves = std::make_shared<game::EnemyWaveData>();
    waves->enemyTypes = {game::EnemyMonsterType::Monster01_Small};
    waves->waves.resize(4);
    game::LevelData levels;
    levels.levels.push_back({waves, "", nullptr, nullptr});
    // Filled in by the `more` callback while the fixture is being built and read after it. The
    // callback holds these locals by reference and the level manager keeps a pointer to `levels`,
    // so they are declared before the fixture and outlive it.
    game::ObjectPool* monsters = nullptr;
    game::WaveManager* waveManager = nullptr;

    test::ArmyFixture::Options options;
    options.writeSavedArmy = true;
    options.savedArmy = {Saved(static_cast<int>(test::ArmyFixture::kFoot), {0, 0, 0}).ToJSON(),
                         Saved(static_cast<int>(test::ArmyFixture::kRider), {-2, 0, 1}).ToJSON()};
    // The stored 3 differs from the counter's 0 before loading, which lets the probe tell the two
    // moments apart.
    options.before = [](test::ArmyFixture& f) {
        f.rt.prefs().SetInt("WaveCounter", 3);
        f.rt.prefs().SetInt("GameContinues", 1);
    };
    options.more = [&](engine::Scene& scene, test::ArmyFixture& f) {
        auto& monster = scene.CreateObject("Monster", f.templates);
        monster.AddComponent<Probe>();
        auto& pools = scene.CreateObject("Pools").AddComponent<game::PoolManager>();
        auto& poolObject = scene.CreateObject("MonsterPool", &pools.gameObject());
        // Switched off before the pool component is added, so the pool doesn't fill while the
        // scene is still being put together but waits for the hub's start to switch it on.
        poolObject.SetActive(false);
        monsters = &poolObject.AddComponent<game::ObjectPool>();
        monsters->objectTemplate = &monster;
        // One copy gives the WaitingCount of 1 expected below.
        monsters->poolStartSize = 1;
        // Registered under the same monster type that the level's waves list.
        pools.enemyPools.push_back({game::EnemyMonsterType::Monster01_Small, monsters});
        auto& managers = scene.CreateObject("Managers");
        auto& level = managers.AddComponent<game::LevelManager>();
        level.levelData = &levels;
        waveManager = &managers.AddComponent<game::WaveManager>();
        auto& enemies = managers.AddComponent<game::EnemyManager>();
        auto& hub = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        hub.poolManager = &pools;
        hub.playerArmyManager = f.army;
        hub.levelManager = &level;
        hub.waveManager = waveManager;
        hub.enemyManager = &enemies;
    };
    // Reset before the fixture is constructed, as the battle's start runs inside that
    // construction; a later reset would wipe what the probe recorded.
    Probe::soldiers = Probe::waveCounter = -1;
    test::ArmyFixture f(options);

    EXPECT_EQ(monsters->WaitingCount(), 1u) << "the level's monster pool was switched on";
    EXPECT_EQ(Probe::soldiers, 2) << "the saved army stood when the pool filled";
    EXPECT_EQ(Probe::waveCounter, 0) << "the wave counter was not loaded yet";
    EXPECT_EQ(waveManager->GetCurrentWaveCounter(), 3);
    EXPECT_EQ(f.army->GetSoldierListCount(), 2);
}

TEST(GameManagerTest, TheBattleIsReportedAsLevelAndTheLevelIndexPlusOne) {
    struct Case {
        int levelIndex;
        const char* name;
    } cases[] = {{0, "Level 1"}, {2, "Level 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BattleFixture f;
        // Index 0 is covered without a visit to the menu, so that case also checks the level a
        // battle gets when nobody has chosen one.
        if (c.levelIndex != 0) {
            f.rt().LoadSceneNow("MainMenu");  // the battle state that carries the level index
            ASSERT_NE(game::BattleManager::Instance, nullptr);
            game::BattleManager::Instance->SetCurrentLevelIndex(c.levelIndex);
        }
        // Drops what the menu visit traced, so the count below covers the battle's loading alone.
        f.rt().trace().ClearCaptured();
        f.LoadBattle();
        int started = 0;
        for (const auto& e : f.rt().trace().Events("analytics"))
            if (e["event"] == "level_started") {
                ++started;
                EXPECT_EQ(e["level"], c.name);
                EXPECT_EQ(e.size(), 5u) << "t, frame, ev, event and level only: " << e.dump();
            }
        // Without this count the loop would pass when no event came at all; it also catches a
        // start reported twice.
        EXPECT_EQ(started, 1);
    }
}
