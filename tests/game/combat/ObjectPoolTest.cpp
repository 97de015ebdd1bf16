// Object pools and the pool manager: a pool fills itself with its start size, grows by one copy
// whenever it is asked while empty, hands copies back oldest first, and places interface copies
// under their new parent without a jump; the manager gives a key without an entry the first pool
// of its list and switches on only the monster pools of the level's kinds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using game::ObjectPool;

namespace {

// One pool of a plain template, in a scene of its own.
struct PoolFixture : test::EngineFixture {
    ObjectPool* pool = nullptr;
    GameObject* original = nullptr;

    // The template lies under a switched-off parent, so it is never active in the scene itself.
    // The start size is set inside the build callback, because the pool fills itself during the
    // load and would otherwise not see it.
    explicit PoolFixture(int startSize) {
        Load([&](engine::Scene& scene) {
            auto& templates = scene.CreateObject("Templates");
            templates.SetActive(false);
            original = &scene.CreateObject("Thing", &templates);
            pool = &scene.CreateObject("Pool").AddComponent<ObjectPool>();
            pool->objectTemplate = original;
            pool->poolStartSize = startSize;
        });
    }
    // Lists every child of the pool's object, waiting or in use. That works as a count of all
    // copies made only while they stay under the pool, as they do with Spawn; SpawnIntoCanvas
    // moves them elsewhere.
    std::vector<GameObject*> Copies() const {
        std::vector<GameObject*> out;
        for (const auto& c : pool->gameObject().Children()) out.push_back(c.get());
        return out;
    }
};

}  // namespace

TEST(ObjectPoolTest, APoolStartsWithItsStartSizeGrowsWhenEmptyAndHandsCopiesBackOldestFirst) {
    // Size 0 covers a pool that is empty from the outset, so that even its first spawn has to make
    // a copy.
    for (int startSize : {0, 1, 3}) {
        SCOPED_TRACE(startSize);
        PoolFixture f(startSize);
        const std::vector<GameObject*> made = f.Copies();
        ASSERT_EQ(made.size(), static_cast<size_t>(startSize));
        EXPECT_EQ(f.pool->WaitingCount(), made.size());
        for (GameObject* copy : made) {
            EXPECT_FALSE(copy->ActiveSelf());
            EXPECT_TRUE(f.pool->IsWaiting(*copy));
        }

        // The made copies first, in the order they were made; then one new copy per spawn.
        std::vector<GameObject*> out;
        // Two spawns more than the pool holds: with a start size of 3, the first three empty the
        // queue and the fourth and fifth each have to make a copy, five in all.
        for (int i = 0; i < startSize + 2; ++i) {
            GameObject& o = f.pool->Spawn();
            EXPECT_TRUE(o.ActiveSelf());
            EXPECT_FALSE(f.pool->IsWaiting(o)) << "a spawned object is not queued";
            EXPECT_EQ(o.Parent(), &f.pool->gameObject());
            out.push_back(&o);
        }
        for (int i = 0; i < startSize; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], made[static_cast<size_t>(i)]);
        // The two copies made on demand are separate objects, not one handed out twice.
        EXPECT_NE(out[static_cast<size_t>(startSize)], out[static_cast<size_t>(startSize) + 1]);
        EXPECT_EQ(f.Copies().size(), static_cast<size_t>(startSize) + 2);
        EXPECT_EQ(f.pool->WaitingCount(), 0u);

        // Back in a shuffled order: reused in that order, and nothing new is made.
        const std::vector<GameObject*> back = {out.back(), out.front()};
        // The last one spawned goes back before the first, so reuse in this order shows that the
        // queue follows the order of return and not the order in which the copies were made.
        for (GameObject* o : back) {
            f.pool->DeSpawn(*o);
            EXPECT_FALSE(o->ActiveSelf());
            EXPECT_TRUE(f.pool->IsWaiting(*o));
        }
        EXPECT_EQ(f.pool->WaitingCount(), 2u);
        for (GameObject* o : back) EXPECT_EQ(&f.pool->Spawn(), o);
        // The number of copies is the same as before the returns, so both spawns were served from
        // the queue.
        EXPECT_EQ(f.Copies().size(), static_cast<size_t>(startSize) + 2);
    }
}

TEST(ObjectPoolTest, AnInterfaceCopyMovesUnderItsNewParentWithoutAJumpAndAtScaleOne) {
    test::EngineFixture f;
    ObjectPool* pool = nullptr;
    GameObject *tray = nullptr, *store = nullptr;
    f.Load([&](engine::Scene& scene) {
        auto& templates = scene.CreateObject("Templates");
        templates.SetActive(false);
        auto& die = scene.CreateObject("Die", &templates);
        // The template gets a rectangle of its own, as the copies are placed under interface
        // parents.
        die.transform().EnsureRect().sizeDelta = {100, 100};
        auto& canvas = scene.CreateObject("Canvas");
        canvas.transform().EnsureRect();
        canvas.AddComponent<engine::Canvas>();
        // The two parents differ in position and the second also in scale, so a copy that merely
        // kept its local values would visibly move when it changes parent.
        tray = &scene.CreateObject("Tray", &canvas);
        tray->transform().EnsureRect().anchoredPosition = {200, 300};
        store = &scene.CreateObject("Store", &canvas);
        store->transform().EnsureRect().anchoredPosition = {700, 900};
        store->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        pool = &scene.CreateObject("Pool").AddComponent<ObjectPool>();
        pool->objectTemplate = &die;
    });

    GameObject& made = pool->SpawnIntoCanvas(tray->transform());
    EXPECT_EQ(made.Parent(), tray) << "an empty pool makes the copy under the new parent";
    EXPECT_EQ(made.transform().LocalScale(), engine::Vec3::One());
    // A position away from the tray's own and a scale other than one, so that the checks after the
    // second spawn can tell what is kept (the position) from what is reset (the scale).
    made.transform().SetPosition({250, 320, 0});
    made.transform().SetLocalScale({2, 2, 2});
    pool->DeSpawn(made);
    EXPECT_EQ(made.Parent(), tray) << "a queued copy stays where it was";

    GameObject& again = pool->SpawnIntoCanvas(store->transform());
    // The returned copy is used again although it still hangs under the tray: waiting in the queue
    // does not depend on being a child of the pool.
    EXPECT_EQ(&again, &made);
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(again.Parent(), store);
    // The world position is compared, since the local one has to change for the copy to stay at
    // (250, 320) under the shifted, half-size store. The small tolerance allows for rounding in
    // that conversion.
    const engine::Vec3 p = again.transform().Position();
    EXPECT_NEAR(p.x, 250, 1e-3);
    EXPECT_NEAR(p.y, 320, 1e-3);
    // The local scale is what becomes one, so the copy takes on its parent's scale of a half
    // instead of keeping its former size.
    EXPECT_EQ(again.transform().LocalScale(), engine::Vec3::One());
}

TEST(PoolManagerTest, AKeyWithoutAnEntryGetsTheFirstPoolOfItsList) {
    test::EngineFixture f;
    game::PoolManager* manager = nullptr;
    std::vector<ObjectPool*> p;
    f.Load([&](engine::Scene& scene) {
        for (int i = 0; i < 6; ++i) p.push_back(&scene.CreateObject("Pool").AddComponent<ObjectPool>());
        manager = &scene.CreateObject("Pools").AddComponent<game::PoolManager>();
        manager->dicePools = {{2, p[0]}, {5, p[1]}};
        // Monster02_Small is listed first on purpose: the fallback goes by place in the list, not
        // by likeness. Monster01_Big therefore gets p[2], not the pool of Monster01_Small.
        manager->enemyPools = {{game::EnemyMonsterType::Monster02_Small, p[2]}, {game::EnemyMonsterType::Monster01_Small, p[3]}};
        manager->projectilePools = {{game::LongRangeWeaponType::FiredRock, p[4]}, {game::LongRangeWeaponType::Arrow01, p[5]}};
    });
    EXPECT_EQ(manager->GetDicePool(5), p[1]);
    EXPECT_EQ(manager->GetDicePool(2), p[0]);
    // Keys below, between and above the entries all fall back alike. For 6 the nearest key is 5,
    // yet the pool of key 2 is returned, because it comes first.
    for (int missing : {0, 1, 6, 7}) EXPECT_EQ(manager->GetDicePool(missing), p[0]) << missing;
    EXPECT_EQ(manager->GetEnemyPool(game::EnemyMonsterType::Monster01_Small), p[3]);
    EXPECT_EQ(manager->GetEnemyPool(game::EnemyMonsterType::Monster01_Big), p[2]);
    EXPECT_EQ(manager->GetProjectilePool(game::LongRangeWeaponType::Arrow01), p[5]);
    EXPECT_EQ(manager->GetProjectilePool(game::LongRangeWeaponType::Magic02), p[4]);

    // With empty lists there is no first pool to fall back on, so callers get null and not a
    // reference to something unusable.
    game::PoolManager empty;
    EXPECT_EQ(empty.GetDicePool(1), nullptr);
    EXPECT_EQ(empty.GetEnemyPool(game::EnemyMonsterType::Monster01_Small), nullptr);
}

TEST(PoolManagerTest, OnlyTheMonsterPoolsOfTheLevelsKindsAreSwitchedOnAndFillThemselves) {
    using game::EnemyMonsterType;
    const EnemyMonsterType kinds[] = {EnemyMonsterType::Monster01_Small, EnemyMonsterType::Monster01_Medium,
                                      EnemyMonsterType::Monster02_Small};
    struct Case {
        const char* what;
        // The order of the level's kinds does not matter: the first case names them in reverse and
        // still switches on entries 0 and 2. A kind without a pool is passed over here; unlike a
        // lookup, it does not fall back to the first pool, so entry 0 stays off in the second
        // case.
        std::vector<EnemyMonsterType> levelKinds;
        std::vector<bool> on;  // per entry of `kinds`
    } cases[] = {
        {"two of three kinds", {EnemyMonsterType::Monster02_Small, EnemyMonsterType::Monster01_Small}, {true, false, true}},
        {"a kind without a pool", {EnemyMonsterType::Monster03_Small, EnemyMonsterType::Monster01_Medium}, {false, true, false}},
        {"no kinds", {}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto waves = std::make_shared<game::EnemyWaveData>();
        waves->enemyTypes = c.levelKinds;
        // Declared before the fixture, so it is destroyed after it: the level manager in the scene
        // is given only its address.
        game::LevelData levels;
        levels.levels.push_back({waves, "", nullptr, nullptr});

        test::EngineFixture f;
        std::vector<ObjectPool*> pools;
        f.Load([&](engine::Scene& scene) {
            auto& templates = scene.CreateObject("Templates");
            templates.SetActive(false);
            auto& monster = scene.CreateObject("Monster", &templates);
            auto& manager = scene.CreateObject("Pools").AddComponent<game::PoolManager>();
            for (EnemyMonsterType kind : kinds) {
                // The pools are children of the manager's object, which stays active; each is
                // switched on through its own object.
                auto& object = scene.CreateObject("MonsterPool", &manager.gameObject());
                object.SetActive(false);  // laid out off, as the battle scene lays them out
                auto& pool = object.AddComponent<ObjectPool>();
                pool.objectTemplate = &monster;
                pool.poolStartSize = 2;
                manager.enemyPools.push_back({kind, &pool});
                pools.push_back(&pool);
            }
            auto& level = scene.CreateObject("Managers").AddComponent<game::LevelManager>();
            level.levelData = &levels;
            // The hub ties the pool manager to the level manager. The test calls nothing after the
            // load, so the choice of pools has to be made while the scene starts.
            auto& hub = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
            hub.poolManager = &manager;
            hub.levelManager = &level;
        });
        for (size_t i = 0; i < pools.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pools[i]->gameObject().ActiveSelf(), c.on[i]);
            // A pool left off holds no copies at all, so kinds that the level does not use cost
            // nothing to build; one switched on holds its full start size of 2.
            EXPECT_EQ(pools[i]->WaitingCount(), c.on[i] ? 2u : 0u) << "a pool fills itself when it is switched on";
        }
    }
}
