// The unit templates the battle copies (soldiers, monsters, bosses, projectiles, the King): the
// shipped files build every template the configuration needs, wired and posable, with no fault;
// and a template, animator controller, part, sound, sprite or card place that the configuration
// needs and the assets lack is refused at start-up with the file and what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/army/ArrowMan.h"
#include "game/army/King.h"
#include "game/army/HorseArcher.h"
#include "game/army/HorseMelee.h"
#include "game/army/MeleeMan.h"
#include "game/army/Unit_Machine.h"
#include "game/combat/Arrow.h"
#include "game/combat/Bomb.h"
#include "game/enemies/Enemy_Boss.h"
#include "game/enemies/Enemy_Monster.h"
#include "game/config/GameConfigLoader.h"
#include "scenes/ConfigTemplates.h"
#include "scenes/EnemyTemplateBuilder.h"
#include "scenes/KingBuilder.h"
#include "scenes/ProjectileTemplateBuilder.h"
#include "scenes/SceneAssets.h"
#include "scenes/SoldierTemplateBuilder.h"
#include "support/EngineFixture.h"
#include "support/JoinedLines.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

using test::Joined;

// Every template of the battle built into an inactive holder of a test scene, and the King.
struct AllBuilt {
    // Every pointer below leads into the scene this fixture loads, so the results are only read
    // while this struct is alive.
    test::EngineFixture f;
    // One list shared by all the builders in the order they run, so an empty list means that none
    // of them found a fault.
    std::vector<std::string> errors;
    engine::GameObject* soldiers = nullptr;
    std::map<game::EnemyMonsterType, const engine::GameObject*> monsters;
    std::map<std::string, const engine::GameObject*> bosses;
    std::map<game::LongRangeWeaponType, const engine::GameObject*> projectiles;
    game::King* king = nullptr;

    // All the builders run inside a single scene load and read the same assets. A builder that
    // finds a fault adds it to the list and the next one still runs, so one pass gathers the
    // faults of every kind of template.
    explicit AllBuilt(const scenes::SceneAssets& assets) {
        f.Load([&](engine::Scene& scene) {
            auto& holder = scene.CreateObject("Templates");
            // Switched off before the first child is made under it, so the soldier, enemy and
            // projectile templates come into being under an inactive parent and do not take part
            // in the scene.
            holder.SetActive(false);
            soldiers = &scene.CreateObject("Soldiers", &holder);
            scenes::BuildSoldierTemplates(scene, *soldiers, assets, errors);
            auto enemies = scenes::BuildEnemyTemplates(scene, holder, assets, errors);
            monsters = std::move(enemies.monsters);
            bosses = std::move(enemies.bosses);
            projectiles = scenes::BuildProjectileTemplates(scene, holder, assets, errors);
            // The King gets a place in the scene and no holder: he is built as himself, not as a
            // template to copy.
            king = scenes::BuildKing(scene, {0, 0, -3}, assets, errors);
        });
    }
};

// What the configuration check and the start-up report for an assets folder.
std::vector<std::string> Check(const std::string& assetsDir) {
    // The steps follow the start-up's dependencies: the assets come first, the options for reading
    // the configuration are made from them, and the configuration is then checked against both.
    // Each step adds to the same list, so the report keeps that order.
    scenes::SceneAssets assets;
    std::vector<std::string> errors;
    assets.Load(assetsDir, errors);
    const auto options = scenes::ConfigOptions(assets, errors);
    const auto loaded = game::LoadGameConfig(assetsDir + "/config", options);
    // The loader returns its faults with its result instead of adding to the list, so they are
    // copied over here.
    errors.insert(errors.end(), loaded.faults.begin(), loaded.faults.end());
    // Only a configuration that loaded without fault can be dereferenced, so this cross-check is
    // left out when the loader has faults to report.
    if (loaded.Ok()) scenes::CheckConfigTemplates(*loaded.config, assetsDir + "/config", assets, errors);
    // Built whatever the configuration looked like, so that faults in the template files are
    // reported beside the configuration's own.
    AllBuilt built(assets);
    errors.insert(errors.end(), built.errors.begin(), built.errors.end());
    return errors;
}

// Every animator of a template poses only parts it has.
void ExpectPosable(const engine::GameObject& t) {
    // Works on any built object, the King included. It collects the animators of the whole tree,
    // because one figure can have several, such as a horse and its rider.
    std::vector<engine::Animator*> animators;
    t.GetComponentsInChildren(animators, true);
    // Without this a template that lost its animators would pass, since the loop below would have
    // nothing to check.
    EXPECT_FALSE(animators.empty());
    for (const auto* a : animators) {
        std::vector<std::string> missing;
        // MissingParts answers whether anything is missing and fills the list with the names. The
        // message is put together only after a failed check, so by then the list is filled.
        EXPECT_FALSE(a->MissingParts(missing)) << Joined(missing);
        EXPECT_NE(a->Controller(), nullptr);
    }
}
}  // namespace

TEST(TemplateCheckTest, TheShippedTemplatesBuildWiredAndPosableWithNoFault) {
    scenes::SceneAssets assets;
    std::vector<std::string> errors;
    // Asserted because everything after it would fail for the same reason if the shipped assets
    // did not load.
    ASSERT_TRUE(assets.Load(test::AssetsDir(), errors));
    // The second call to Check runs only when the comparison fails, to print the faults. A passing
    // run pays for one check.
    EXPECT_EQ(Check(test::AssetsDir()), std::vector<std::string>{}) << Joined(Check(test::AssetsDir()));
    // Check throws its own scene away when it returns, so the templates are built once more and
    // kept for the inspection below.
    AllBuilt built(assets);
    ASSERT_TRUE(built.errors.empty()) << Joined(built.errors);

    // Soldiers have no map by type as the enemies have, so they are reached as children of their
    // own holder and told apart by the fighting component they carry.
    for (const auto& t : built.soldiers->Children()) {
        SCOPED_TRACE(t->Name());
        ExpectPosable(*t);
        auto* health = t->GetComponent<game::SoldierHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_TRUE(health->healthBar && health->armourBar && health->hitFlash);
        EXPECT_FALSE(health->hitFlash->meshes.empty());
        // The chain picks the wiring to expect by the first fighting component found. A new kind
        // of soldier needs its own branch here, or it ends in the failure at the bottom.
        if (auto* a = t->GetComponent<game::ArrowMan>()) {
            // Asserted, not expected, because the lines below read through the weapon pointer.
            ASSERT_TRUE(a->weapon && a->weapon->launcherPoint);
            EXPECT_TRUE(a->soldierAnimation && a->soldierSound);
            // A launcher is of use only if its shot has a template, so the weapon's type is looked
            // up among the projectiles built in the same scene.
            EXPECT_TRUE(built.projectiles.count(a->weapon->type));
            // Here attackRange is a time and not a distance, so the limit is 2.5 seconds. A value
            // written as a distance, say 8, would fail.
            EXPECT_LE(t->GetComponent<game::SoldierAttack>()->attackRange, 2.5f) << "a ranged unit's range is its shots' life in seconds";
        } else if (auto* m = t->GetComponent<game::MeleeMan>()) {
            ASSERT_TRUE(m->weapon && m->weapon->weapon && m->soldierAnimation);
            // ActiveSelf reads the blade's own switch. The holder above is off, so a question
            // about the whole hierarchy would be answered the same for a blade left switched on.
            EXPECT_FALSE(m->weapon->weapon->gameObject().ActiveSelf()) << "the blade shows only during a blow";
            // The same kind of weapon is used by both sides, and the owner tells them apart:
            // PLAYER here, ENEMY for the monsters below.
            EXPECT_EQ(m->weapon->owner, game::OwnerType::PLAYER);
        } else if (auto* h = t->GetComponent<game::HorseArcher>()) {
            ASSERT_TRUE(h->weapon && h->weapon->launcherPoint && h->soldierMovement);
            EXPECT_TRUE(h->cavalryAnimation && h->riderAnimation) << "the horse and its rider are posed apart";
            EXPECT_TRUE(built.projectiles.count(h->weapon->type));
        } else if (auto* h = t->GetComponent<game::HorseMelee>()) {
            EXPECT_TRUE(h->weapon && h->soldierMovement && h->cavalryAnimation && h->riderAnimation);
        } else if (auto* u = t->GetComponent<game::Unit_Machine>()) {
            EXPECT_TRUE(u->weapon && u->weapon->launcherPoint && u->machineAnimation);
            // A machine has exactly two soldier animations besides the one of the machine itself.
            EXPECT_EQ(u->soldierAnimations.size(), 2u);
        } else {
            ADD_FAILURE() << "a soldier kind that does not fight";
        }
    }

    // Asserted because the size comparison further down looks up all 27 types with at(), which
    // throws for a type that is not there.
    ASSERT_EQ(built.monsters.size(), 27u) << "nine families in three sizes";
    for (const auto& [type, t] : built.monsters) {
        SCOPED_TRACE(t->Name());
        ExpectPosable(*t);
        auto* m = t->GetComponent<game::Enemy_Monster>();
        ASSERT_NE(m, nullptr);
        // The key in the map and the type on the component are set apart from each other; if they
        // differed, a wave asking for one monster would get a copy that calls itself another.
        EXPECT_EQ(m->type, type);
        // All six links are asserted together since the checks after them read through these
        // pointers.
        ASSERT_TRUE(m->enemyHealth && m->enemyAttack && m->enemyAnimation && m->enemyMovement && m->enemySound && m->weapon);
        EXPECT_TRUE(m->enemyAnimation->animator && m->enemyMovement->agent && m->weapon->weapon);
        EXPECT_EQ(m->weapon->owner, game::OwnerType::ENEMY);
        EXPECT_FALSE(m->weapon->weapon->gameObject().ActiveSelf());
        EXPECT_TRUE(m->enemyHealth->bloodParticle && m->enemyHealth->healthBar && m->enemyHealth->hitFlash);
        EXPECT_FALSE(m->enemyHealth->skinnedMeshRenderer.empty());
    }
    // Sizes read apart: within a family, each size is bigger and stronger than the one before.
    for (int family = 0; family < 9; ++family) {
        // Both start at zero for each family, so the smallest size only has to be above zero and
        // is not measured against the family before it.
        float lastScale = 0, lastHealth = 0;
        for (int size = 0; size < 3; ++size) {
            // Relies on the enum counting from 0 with each family's three sizes side by side,
            // smallest first: family 5, size 2 gives 5 * 3 + 2 = 17. Reordering the enum would
            // compare the wrong monsters.
            const auto* t = built.monsters.at(static_cast<game::EnemyMonsterType>(family * 3 + size));
            const float scale = t->Find("Model")->transform().LocalScale().x;
            const float health = t->GetComponent<game::EnemyHealth>()->health;
            // Each step must be more than a fifth bigger, so a small one at 1.0 needs a middle one
            // above 1.2, and a middle one at 1.3 needs a big one above 1.56. Health below only has
            // to rise.
            EXPECT_GT(scale, lastScale * 1.2f) << t->Name();
            EXPECT_GT(health, lastHealth) << t->Name();
            lastScale = scale;
            lastHealth = health;
        }
    }

    // Every level's boss.
    std::ifstream levelFile(test::AssetsDir() + "/config/LevelData.json");
    // The level file is read directly, so the names asked for are those the levels really use and
    // not a list kept in this test.
    const nlohmann::json levels = nlohmann::json::parse(levelFile)["levels"];
    // An empty list would let the loop below pass without looking at a single boss.
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels) {
        const std::string name = level["bossTemplate"];
        SCOPED_TRACE(name);
        // Several levels may name the same boss, so the test asks for each name and does not
        // compare the number of levels with the number of bosses. The assert also keeps at() from
        // throwing.
        ASSERT_TRUE(built.bosses.count(name));
        const auto* t = built.bosses.at(name);
        ExpectPosable(*t);
        auto* b = t->GetComponent<game::Enemy_Boss>();
        ASSERT_TRUE(b && b->weapon && b->weapon->weapon);
        EXPECT_EQ(b->templateName, name);
        // The boss is marked in two places, on its health and on its weapon, and a builder that
        // set only one would be caught here.
        EXPECT_TRUE(b->enemyHealth->isBoss);
        EXPECT_TRUE(b->weapon->weapon->isBossWeapon);
    }

    EXPECT_EQ(built.projectiles.size(), 6u);
    for (const auto& [type, t] : built.projectiles) {
        SCOPED_TRACE(t->Name());
        // The rock is the one projectile built as a Bomb, with a body, an explosion and a sound.
        // The other five types all carry an Arrow.
        if (type == game::LongRangeWeaponType::FiredRock) {
            auto* b = t->GetComponent<game::Bomb>();
            ASSERT_TRUE(b && b->body && b->explosionEffect && b->bombSound);
            EXPECT_FALSE(b->trails.empty());
        } else {
            auto* a = t->GetComponent<game::Arrow>();
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->trails.empty());
        }
    }

    // A failed build leaves this null, and the next lines read through it.
    ASSERT_NE(built.king, nullptr);
    ExpectPosable(built.king->gameObject());
    EXPECT_TRUE(built.king->soldierHealth && built.king->kingAnimation && built.king->kingAnimation->animator);
}

TEST(TemplateCheckTest, WhatTheConfigurationNeedsAndTheAssetsLackIsRefusedNamingTheFile) {
    struct Case {
        const char* what;
        const char* file;  // in the assets folder
        // Changes the parsed file in place, usually by one entry, so the faults that follow can be
        // put down to that change.
        std::function<void(json&)> breakIt;
        // These are pieces of messages, cut where the path of the temporary folder would stand.
        // That is why one message can appear as two entries, one from before the path and one from
        // after it.
        std::vector<std::string> faults;  // each somewhere in the report, after the assets folder
    };
    // Indexes in the messages count from zero, so levels[1] is the second level. In the last row
    // erase(5) takes away the sixth card place, which leaves 5 against the 6 the level data asks
    // for.
    const Case cases[] = {
        {"a monster size the waves send", "templates/Monsters.json", [](json& j) { j["monsters"]["Monster06"].erase("Big"); },
         {"/templates/Monsters.json: monsters.Monster06.Big: is missing",
          "EnemyWaveData/Level03.json: waves[4].waveEnemies[3].enemyType: Monster06_Big has no monster template in"}},
        {"a family the waves send", "templates/Monsters.json", [](json& j) { j["monsters"].erase("Monster01"); },
         {"enemyTypes[0]: Monster01_Small has no monster template in"}},
        {"a level's boss", "templates/Bosses.json", [](json& j) { j["bosses"].erase("Boss02"); },
         {"/config/LevelData.json: levels[1].bossTemplate: no boss template named \"Boss02\""}},
        {"the projectile a recruit fires", "templates/Projectiles.json", [](json& j) { j["projectiles"].erase("Magic02"); },
         {"/templates/Soldiers.json: soldiers.HighWizard.weapon.type: Magic02 has no projectile template in"}},
        {"the King", "templates/King.json", [](json& j) { j.erase("king"); }, {"/templates/King.json: king: is missing"}},
        {"an animator file", "templates/Soldiers.json",
         [](json& j) { j["soldiers"]["Archer"]["animator"] = "animators/Nowhere.json"; }, {"/templates/animators/Nowhere.json"}},
        {"a part a controller poses", "templates/Monsters.json",
         [](json& j) { j["monsters"]["Monster04"]["animator"] = "animators/Monster.json"; },
         {"/templates/Monsters.json: monsters.Monster04.animator: the controller \"animators/Monster.json\" poses parts the "
          "template does not have: \"Model/Body/LeftArm\""}},
        {"a launcher the weapon shoots from", "templates/Soldiers.json",
         [](json& j) { j["soldiers"]["Crossbowman"]["weapon"]["launcher"] = "Model/Body/Crossbow"; },
         {"/templates/Soldiers.json: soldiers.Crossbowman.weapon.launcher: is \"Model/Body/Crossbow\", not a part of the template"}},
        {"a sound's clip", "templates/Monsters.json",
         [](json& j) { j["monsters"]["Monster02"]["sounds"]["attack"] = "Grunt"; },
         {"/templates/Monsters.json: monsters.Monster02.sounds.attack: is \"Grunt\", not a clip of"}},
        {"the part a figure adds to", "templates/Bosses.json",
         [](json& j) { j["figures"]["BoneLord"]["add"]["Body/Tail"] = {{"look", "BossCape"}}; },
         {"/templates/Bosses.json: figures.BoneLord.add.Body/Tail: adds to \"Body/Tail\", which is not a part of the figure"}},
        {"a ranged class with a blade", "templates/Soldiers.json",
         [](json& j) { j["soldiers"]["Wizard"]["weapon"] = {{"blade", "Model/Body/RightArm/Staff/Orb"}}; },
         {"/templates/Soldiers.json: soldiers.Wizard: is a ArrowMan with a melee weapon"}},
        {"the picture of a card's soldier", "sprites/Soldiers.json", [](json& j) { j["sprites"].erase("Icon_Archer"); },
         {"/config/SoldierData.json: soldiers[0].soldierSprite: no sprite named \"Icon_Archer\" in ", "/sprites/*.json"}},
        {"the icon of an upgrade", "sprites/Upgrades.json", [](json& j) { j["sprites"].erase("Icon_Upgrade_Speed"); },
         {"/config/UpgradeData.json: upgradeInfos[3].icon: no sprite named \"Icon_Upgrade_Speed\""}},
        {"a card place of the battle's layout", "scenes/Battle.json", [](json& j) { j["cards"]["places"].erase(5); },
         {"/config/LevelData.json: cardPlaces: is 6, but the battle's puzzle panel (cards.places in ",
          "/scenes/Battle.json) has 5 card places"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one case's damage cannot reach the next and the shipped
        // assets are never written to.
        test::TempDataDir copy;
        const fs::path dir = copy.path() / "assets";
        fs::copy(test::AssetsDir(), dir, fs::copy_options::recursive);
        json doc = json::parse(std::ifstream(dir / c.file));
        c.breakIt(doc);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before Check reads it. A named stream would still be open at that point.
        std::ofstream(dir / c.file) << doc.dump(2);

        const std::vector<std::string> report = Check(dir.string());
        const std::string all = Joined(report);
        // Looks for each piece anywhere in the joined report. Other faults may stand beside it,
        // since one missing entry can be reported from more than one side.
        for (const std::string& fault : c.faults) EXPECT_NE(all.find(fault), std::string::npos) << "wanted: " << fault << "\ngot:" << all;
    }
}

TEST(TemplateCheckTest, ABrokenControllerFileIsReportedOnceWithItsName) {
    test::TempDataDir copy;
    const fs::path dir = copy.path() / "assets";
    fs::copy(test::AssetsDir(), dir, fs::copy_options::recursive);
    // Opening the file for writing empties it first, so all that remains is JSON that breaks off
    // in the middle of a value.
    std::ofstream(dir / "templates/animators/Beast.json") << "{\"clips\": {\"Run\": ";
    const std::vector<std::string> report = Check(dir.string());
    int mentions = 0;
    // Adds one for each fault that names the file, however often the name occurs within that
    // fault.
    for (const auto& f : report) mentions += f.find("animators/Beast.json") != std::string::npos;
    // The wolves and the boss of their pack share the file: one fault for the file, not one per
    // wolf size nor one more for the boss.
    EXPECT_EQ(mentions, 1) << "one fault for the shared file:" << Joined(report);
}
