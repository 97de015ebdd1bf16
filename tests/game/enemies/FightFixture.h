// A small battle for the fight, built by hand: the hub with the army (a swordsman, an archer and a
// catapult kind, and the King far behind them), the enemies with their spawner (whole x from -3 to
// 3, z 40), the pools of one monster kind, of arrows and of bombs, the level's waves, the wave
// counter and the outcome.
//
// Every unit is a root with its components wired by handle, a body mesh, two bars and an animator
// whose attack clip strikes at 0.5 s ("Attack") and ends the blow at 0.8 s ("StopAttackk" for
// soldiers, "StopAttack" for enemies). Monsters do not walk (speed 0), so they stand where a test
// puts them; the King stands at z -100, out of every reach. Soldiers get their stats as the game
// gives them, from the battle state's upgrade records, written here from the templates' values.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/graphics/BillboardBar.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/navigation/NavAgent.h"
#include "game/army/ArrowMan.h"
#include "game/army/King.h"
#include "game/army/MeleeMan.h"
#include "game/army/PlayerArmyManager.h"
#include "game/army/SoldierAnimation.h"
#include "game/army/SoldierCreator.h"
#include "game/army/Unit_Machine.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/battle/WarManager.h"
#include "game/battle/WaveManager.h"
#include "game/combat/Arrow.h"
#include "game/combat/Bomb.h"
#include "game/combat/HealthBar.h"
#include "game/combat/LongRangeWeapon.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"
#include "game/combat/ShortRangeWeapon.h"
#include "game/config/LevelData.h"
#include "game/config/SoldierData.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Enemy_Boss.h"
#include "game/enemies/Enemy_Monster.h"
#include "game/flow/BattleManager.h"
#include "support/EngineFixture.h"

namespace test {

// One controller for every unit: the soldiers' and the enemies' parameters side by side.
inline std::shared_ptr<const engine::AnimatorController> FightController() {
    static const char* kText = R"({
      "parameters": {"isMoving": false, "isAttacked": false, "isDead": false, "isWon": false,
                     "isRunning": false, "isFighting": false, "attackSpeed": 1.0},
      "blend": 0,
      "clips": {"Idle": {"length": 1.0},
                "Attack": {"length": 1.0, "events": [{"time": 0.5, "method": "Attack"},
                                                     {"time": 0.8, "method": "StopAttackk"},
                                                     {"time": 0.8, "method": "StopAttack"}]},
                "Die": {"length": 1.0, "loop": false},
                "Cheer": {"length": 1.0}},
      "states": [{"name": "Dead", "clip": "Die", "when": {"isDead": true}},
                 {"name": "Won", "clip": "Cheer", "when": {"isWon": true}},
                 {"name": "Attack", "clip": "Attack", "when": {"isAttacked": true}, "speedParameter": "attackSpeed"},
                 {"name": "Fight", "clip": "Attack", "when": {"isFighting": true}, "speedParameter": "attackSpeed"},
                 {"name": "Idle", "clip": "Idle"}]})";
    std::vector<std::string> errors;
    auto controller = engine::AnimatorController::Parse(nlohmann::json::parse(kText), "fight.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return controller;
}

struct FightFixture : EngineFixture {
    static constexpr game::EnemyMonsterType kMonster = game::EnemyMonsterType::Monster01_Small;
    static constexpr game::SoldierType kSwordsman = game::SoldierType::Swordsman;
    static constexpr game::SoldierType kArcher = game::SoldierType::Archer;
    static constexpr game::SoldierType kCatapult = game::SoldierType::Catapult;
    static constexpr int kSpawnZ = 40;
    static constexpr engine::Vec3 kKingAt{0, 0, -100};
    inline static const engine::Color kBurnt{0.2f, 0.1f, 0.1f, 1};

    struct Options {
        std::uint64_t seed = 1;
        // Changes the templates (and the King) before anything is made from them.
        std::function<void(FightFixture&)> tune;
    };

    // Configuration, read by pointer: a test may change the waves before a fight starts.
    std::shared_ptr<game::EnemyWaveData> waves = std::make_shared<game::EnemyWaveData>();
    game::LevelData levels;
    game::SoldierData soldierData;

    // Templates.
    engine::GameObject* templates = nullptr;
    engine::GameObject *monsterTemplate = nullptr, *bossTemplate = nullptr;
    engine::GameObject *swordsmanTemplate = nullptr, *archerTemplate = nullptr, *catapultTemplate = nullptr;
    engine::GameObject *arrowTemplate = nullptr, *bombTemplate = nullptr;

    // The battle.
    game::GameManager* hub = nullptr;
    game::PlayerArmyManager* army = nullptr;
    game::SoldierCreator* creator = nullptr;
    game::King* king = nullptr;
    game::EnemyManager* enemies = nullptr;
    game::EnemySpawner* spawner = nullptr;
    game::PoolManager* pools = nullptr;
    game::ObjectPool *monsterPool = nullptr, *arrowPool = nullptr, *bombPool = nullptr;
    game::WaveManager* waveManager = nullptr;
    game::WarManager* war = nullptr;

    FightFixture() : FightFixture(Options{}) {}
    explicit FightFixture(const Options& options) : EngineFixture(options.seed) {
        waves->enemyTypes = {kMonster};
        waves->waves = {{}, {}};
        levels.levels.push_back({waves, "Boss01", nullptr, nullptr});
        soldierData.soldiers = {{kSwordsman, "Swordsman", "Swordsman", "", {}},
                                {kArcher, "Archer", "Archer", "", {}},
                                {kCatapult, "Catapult", "Catapult", "", {}}};
        Load([&](engine::Scene& scene) { Build(scene, options); });
        Frames(1);  // the scene's first frame, long before any fight
    }

    // ---- Driving the fight ----

    // What the end of a turn does: the fight of the current counter starts, then the counter moves on.
    void StartFight() {
        enemies->StartEnemySpawning();
        waveManager->IncrementWaveCounter(enemies->GetEnemyWaveCount());
    }

    // Monsters of the first of two waves, all spawned at once and then put at `at` (in spawn order),
    // one frame on (their claws have their stats).
    std::vector<game::Enemy_Monster*> SpawnAt(const std::vector<engine::Vec3>& at) {
        waves->waves = {{false, 0, {{0, static_cast<int>(at.size()), kMonster}}}, {}};
        waveManager->currentWaveCounter = 0;
        StartFight();
        Frames(1);
        std::vector<game::Enemy_Monster*> out = Monsters();
        EXPECT_EQ(out.size(), at.size());
        for (size_t i = 0; i < out.size() && i < at.size(); ++i) out[i]->SetPosition(at[i]);
        Frames(1);
        return out;
    }

    // The enemies alive, in spawn order.
    std::vector<game::Enemy_Monster*> Monsters() const {
        std::vector<game::Enemy_Monster*> out;
        for (game::I_Enemy* e : spawner->GetSpawnedEnemyList())
            if (auto* m = dynamic_cast<game::Enemy_Monster*>(e)) out.push_back(m);
        return out;
    }
    // The first wave made a boss wave and its fight started: the boss, put at `at` (null if none came).
    game::Enemy_Boss* SpawnBoss(engine::Vec3 at) {
        waves->waves[0].hasBossBeforeThisWave = true;
        StartFight();
        Frames(2);
        game::Enemy_Boss* boss = Boss();
        if (boss) boss->SetPosition(at);
        return boss;
    }
    game::Enemy_Boss* Boss() const {
        for (game::I_Enemy* e : spawner->GetSpawnedEnemyList())
            if (auto* b = dynamic_cast<game::Enemy_Boss*>(e)) return b;
        return nullptr;
    }

    // A soldier of `type`, risen at once and standing at `at`.
    game::SoldierUnit& Recruit(game::SoldierType type, engine::Vec3 at) {
        army->CreateSoldier(type);
        auto* unit = dynamic_cast<game::SoldierUnit*>(creator->GetSoldierList().back());
        rt.tweens().Kill(unit->gameObject(), true);
        unit->transform().SetPosition(at);
        return *unit;
    }

    // A weapon of `type` standing at `at` on its own, as a unit's weapon is once its owner has
    // handed it damage and range (a projectile's life, in seconds).
    game::LongRangeWeapon& Launcher(game::LongRangeWeaponType type, engine::Vec3 at, float damage, float life,
                                    bool permanent = false) {
        auto& object = rt.ActiveScene().CreateObject("Launcher");
        object.transform().SetPosition(at);
        auto& weapon = object.AddComponent<game::LongRangeWeapon>();
        weapon.type = type;
        weapon.isPermanent = permanent;
        weapon.SetDamageAmount(damage);
        weapon.SetHitRange(life);
        return weapon;
    }

    // The projectiles out of their pool.
    template <class T>
    std::vector<T*> Flying(game::ObjectPool* pool) const {
        std::vector<T*> out;
        for (const auto& c : pool->gameObject().Children())
            if (c->ActiveSelf())
                if (T* p = c->GetComponent<T>()) out.push_back(p);
        return out;
    }

    static engine::Animator& AnimatorOf(const engine::Component& unit) {
        return *unit.gameObject().GetComponent<engine::Animator>();
    }
    static engine::Color Tint(const engine::Component& unit) {
        return unit.gameObject().Find("Body")->GetComponent<engine::MeshRenderer>()->tint;
    }
    std::vector<engine::Vec3> Positions(const std::vector<game::Enemy_Monster*>& units) const {
        std::vector<engine::Vec3> out;
        for (auto* u : units) out.push_back(u->GetPosition());
        return out;
    }
    size_t Count(const char* ev) { return rt.trace().Events(ev).size(); }

private:
    static game::HealthBar& Bar(engine::GameObject& root, const char* name) {
        auto& object = root.AddChild(name);
        auto& bar = object.AddComponent<game::HealthBar>();
        bar.bar = &object.AddComponent<engine::BillboardBar>();
        return bar;
    }

    // Sheathed until a blow.
    static game::MeleeWeapon& Blade(engine::GameObject& root) {
        auto& object = root.AddChild("Blade");
        object.SetActive(false);
        return object.AddComponent<game::MeleeWeapon>();
    }

    template <class Kind>
    engine::GameObject& Enemy(engine::Scene& scene, const std::string& name, bool boss) {
        auto& root = scene.CreateObject(name, templates);
        auto& animator = root.AddComponent<engine::Animator>(FightController());
        auto& body = root.AddChild("Body").AddComponent<engine::MeshRenderer>();
        auto& health = root.AddComponent<game::EnemyHealth>();
        health.isBoss = boss;
        health.health = boss ? 200 : 50;
        health.armour = 0;
        health.healthBar = &Bar(root, "HealthBar");
        health.armourBar = &Bar(root, "ArmourBar");
        health.skinnedMeshRenderer = {&body};
        health.burnedMaterial = kBurnt;
        auto& attack = root.AddComponent<game::EnemyAttack>();
        attack.damageAmount = 8;
        attack.attackRange = boss ? 3 : 2;
        auto& animation = root.AddComponent<game::EnemyAnimation>();
        animation.animator = &animator;
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.radius = 0;
        auto& movement = root.AddComponent<game::EnemyMovement>();
        movement.agent = &agent;
        movement.movementSpeed = 0;
        auto& blade = Blade(root);
        blade.isBossWeapon = boss;
        auto& claws = root.AddComponent<game::ShortRangeWeapon>();
        claws.owner = game::OwnerType::ENEMY;
        claws.weapon = &blade;
        claws.detectionLimit = boss ? 5 : 3;
        auto& unit = root.AddComponent<Kind>();
        unit.enemyHealth = &health;
        unit.enemyAttack = &attack;
        unit.enemyAnimation = &animation;
        unit.enemyMovement = &movement;
        unit.weapon = &claws;
        return root;
    }

    template <class Kind>
    Kind& Soldier(engine::Scene& scene, const std::string& name, float damage, float attackRange) {
        auto& root = scene.CreateObject(name, templates);
        auto& animator = root.AddComponent<engine::Animator>(FightController());
        root.AddChild("Body").AddComponent<engine::MeshRenderer>();
        auto& locator = root.AddComponent<game::SoldierLocator>();
        auto& health = root.AddComponent<game::SoldierHealth>();
        health.baseHealthAmount = health.currentHealthAmount = 10;
        health.baseArmourAmount = health.currentArmourAmount = 5;
        health.healthBar = &Bar(root, "HealthBar");
        health.armourBar = &Bar(root, "ArmourBar");
        auto& attack = root.AddComponent<game::SoldierAttack>();
        attack.damageAmount = damage;
        attack.attackRange = attackRange;
        attack.attackSpeed = 1;
        attack.enemyAwarenessDistance = 10;
        auto& animation = root.AddComponent<game::SoldierAnimation>();
        animation.animator = &animator;
        auto& unit = root.AddComponent<Kind>();
        unit.soldierHealth = &health;
        unit.soldierAttack = &attack;
        unit.soldierLocator = &locator;
        return unit;
    }

    void Build(engine::Scene& scene, const Options& options) {
        auto& battleState = scene.CreateObject("BattleManager").AddComponent<game::BattleManager>();
        templates = &scene.CreateObject("Templates");
        templates->SetActive(false);

        monsterTemplate = &Enemy<game::Enemy_Monster>(scene, "Monster", false);
        bossTemplate = &Enemy<game::Enemy_Boss>(scene, "Boss01", true);
        bossTemplate->GetComponent<game::Enemy_Boss>()->templateName = "Boss01";

        auto& swordsman = Soldier<game::MeleeMan>(scene, "Swordsman", 10, 2);
        auto& blade = Blade(swordsman.gameObject());
        auto& sword = swordsman.gameObject().AddComponent<game::ShortRangeWeapon>();
        sword.owner = game::OwnerType::PLAYER;
        sword.weapon = &blade;
        sword.detectionLimit = 3;
        swordsman.weapon = &sword;
        swordsman.soldierAnimation = swordsman.gameObject().GetComponent<game::SoldierAnimation>();
        swordsmanTemplate = &swordsman.gameObject();

        // An archer's range is its arrows' life in seconds.
        auto& archer = Soldier<game::ArrowMan>(scene, "Archer", 10, 3);
        auto& bow = archer.gameObject().AddComponent<game::LongRangeWeapon>();
        bow.type = game::LongRangeWeaponType::Arrow01;
        archer.weapon = &bow;
        archer.soldierAnimation = archer.gameObject().GetComponent<game::SoldierAnimation>();
        archerTemplate = &archer.gameObject();

        // A catapult's range is how long its bombs linger after they burst.
        auto& catapult = Soldier<game::Unit_Machine>(scene, "Catapult", 60, 1.5f);
        auto& sling = catapult.gameObject().AddComponent<game::LongRangeWeapon>();
        sling.type = game::LongRangeWeaponType::FiredRock;
        catapult.weapon = &sling;
        catapult.machineAnimation = catapult.gameObject().GetComponent<game::SoldierAnimation>();
        catapultTemplate = &catapult.gameObject();

        arrowTemplate = &scene.CreateObject("Arrow", templates);
        arrowTemplate->AddComponent<game::Arrow>().moveSpeed = 30;
        bombTemplate = &scene.CreateObject("Bomb", templates);
        auto& bomb = bombTemplate->AddComponent<game::Bomb>();
        bomb.moveSpeed = 12;
        bomb.damageRange = 3;
        bomb.body = &bombTemplate->AddChild("Rock");

        auto& kingObject = scene.CreateObject("King");
        kingObject.transform().SetPosition(kKingAt);
        auto& kingHealth = kingObject.AddComponent<game::SoldierHealth>();
        kingHealth.baseHealthAmount = kingHealth.currentHealthAmount = 20;
        kingHealth.baseArmourAmount = kingHealth.currentArmourAmount = 5;
        king = &kingObject.AddComponent<game::King>();
        king->soldierHealth = &kingHealth;

        if (options.tune) options.tune(*this);
        // The player's stats for each kind, as the upgrades hand them to every recruit.
        for (auto [type, object] : {std::pair{kSwordsman, swordsmanTemplate}, std::pair{kArcher, archerTemplate},
                                    std::pair{kCatapult, catapultTemplate}}) {
            const auto* h = object->GetComponent<game::SoldierHealth>();
            const auto* a = object->GetComponent<game::SoldierAttack>();
            battleState.AddToUpgradeSaveDatas(std::make_shared<game::UpgradeSaver::UpgradeSaveData>(
                static_cast<int>(type), h->baseHealthAmount, h->baseArmourAmount, a->damageAmount, a->attackSpeed));
        }

        auto& armyObject = scene.CreateObject("Army");
        creator = &armyObject.AddComponent<game::SoldierCreator>();
        creator->soldierData = &soldierData;
        engine::GameObject* holder = templates;
        creator->templates = [holder](const std::string& name) -> const engine::GameObject* {
            for (const auto& c : holder->Children())
                if (c->Name() == name) return c.get();
            return nullptr;
        };
        army = &scene.CreateObject("PlayerArmyManager").AddComponent<game::PlayerArmyManager>();
        army->soldierCreator = creator;
        army->king = king;

        auto& poolObject = scene.CreateObject("Pools");
        pools = &poolObject.AddComponent<game::PoolManager>();
        auto pool = [&](const char* name, const engine::GameObject* original, int size, bool on) {
            auto& object = scene.CreateObject(name, &poolObject);
            object.SetActive(on);
            auto& p = object.AddComponent<game::ObjectPool>();
            p.objectTemplate = original;
            p.poolStartSize = size;
            return &p;
        };
        monsterPool = pool("MonsterPool", monsterTemplate, 3, false);  // switched on for the level's kinds
        arrowPool = pool("ArrowPool", arrowTemplate, 2, true);
        bombPool = pool("BombPool", bombTemplate, 1, true);
        pools->enemyPools = {{kMonster, monsterPool}};
        pools->projectilePools = {{game::LongRangeWeaponType::Arrow01, arrowPool},
                                  {game::LongRangeWeaponType::FiredRock, bombPool}};

        auto& managers = scene.CreateObject("Managers");
        auto& level = managers.AddComponent<game::LevelManager>();
        level.levelData = &levels;
        waveManager = &managers.AddComponent<game::WaveManager>();
        war = &managers.AddComponent<game::WarManager>();
        enemies = &managers.AddComponent<game::EnemyManager>();
        spawner = &managers.AddChild("Spawner").AddComponent<game::EnemySpawner>();
        spawner->spawnPoint_Z = kSpawnZ;
        spawner->leftBorder_X = -3;
        spawner->rightBorder_X = 3;
        enemies->spawner = spawner;
        const engine::GameObject* boss = bossTemplate;
        enemies->bossTemplates = [boss](const std::string& name) { return name == boss->Name() ? boss : nullptr; };

        hub = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        hub->playerArmyManager = army;
        hub->enemyManager = enemies;
        hub->poolManager = pools;
        hub->levelManager = &level;
        hub->waveManager = waveManager;
        hub->warmanager = war;
    }
};

}  // namespace test
