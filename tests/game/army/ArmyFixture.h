// A small army in a scene of its own: three unit templates made here (a 1 × 1 foot soldier, a
// 1 × 2 rider with a navigation agent and a 2 × 2 machine, all with the same stats), the formation
// of 5 columns 2 units apart, and the army manager with its save file. Optionally the battle state
// with upgrade records, a saved army file, and more of the battle scene built after the army.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavAgent.h"
#include "game/army/PlayerArmyManager.h"
#include "game/army/SoldierAttack.h"
#include "game/army/SoldierCreator.h"
#include "game/army/SoldierHealth.h"
#include "game/army/SoldierLocator.h"
#include "game/army/SoldierUnit.h"
#include "game/config/SoldierData.h"
#include "game/flow/BattleManager.h"
#include "game/persistence/ArmySaver.h"
#include "support/EngineFixture.h"

namespace test {

struct ArmyFixture : EngineFixture {
    // The kinds of the small army: each names one of the templates below, but Wizard names none.
    static constexpr game::SoldierType kFoot = game::SoldierType::Archer;
    static constexpr game::SoldierType kRider = game::SoldierType::HorseArcher_Silver;
    static constexpr game::SoldierType kMachine = game::SoldierType::Catapult;
    static constexpr game::SoldierType kNoTemplate = game::SoldierType::Wizard;
    // The stats every template is configured with.
    static constexpr float kHealth = 100, kArmour = 5, kDamage = 10, kAttackSpeed = 1;
    static constexpr float kRiseDuration = 1.0f;

    struct Options {
        std::vector<game::BattleManager::UpgradeRecord> upgrades;  // with these, a battle state first
        std::vector<std::string> savedArmy;                         // lines of the army file, when given
        bool writeSavedArmy = false;
        std::function<void(engine::Scene&, ArmyFixture&)> more;     // built after the army
        std::function<void(ArmyFixture&)> before;                   // run before the scene is built
    };

    game::SoldierData soldierData;
    engine::GameObject* templates = nullptr;
    game::SoldierCreator* creator = nullptr;
    game::PlayerArmyManager* army = nullptr;

    ArmyFixture() : ArmyFixture(Options{}) {}
    explicit ArmyFixture(const Options& options) {
        soldierData.soldiers = {{kFoot, "Foot", "Foot", "", {}},
                                {kRider, "Rider", "Rider", "", {}},
                                {kMachine, "Machine", "Machine", "", {}},
                                {kNoTemplate, "Nobody", "Nobody", "", {}}};
        if (options.writeSavedArmy) {
            std::ofstream out(dir.File("ArmyData.json"));
            for (const auto& line : options.savedArmy) out << line << "\n";
        }
        if (options.before) options.before(*this);
        Load([&](engine::Scene& scene) {
            // A saved army is continued only with a battle state that says a battle is in progress.
            if (!options.upgrades.empty() || options.writeSavedArmy) {
                auto& battle = scene.CreateObject("BattleManager").AddComponent<game::BattleManager>();
                for (const auto& record : options.upgrades) battle.AddToUpgradeSaveDatas(record);
            }
            templates = &scene.CreateObject("Templates");
            templates->SetActive(false);
            Unit(scene, "Foot", 1, 1, false);
            Unit(scene, "Rider", 1, 2, true);
            Unit(scene, "Machine", 2, 2, false);

            auto& armyObject = scene.CreateObject("Army");
            creator = &armyObject.AddComponent<game::SoldierCreator>();
            creator->maxColumnCount = 5;
            creator->spaceBetweenUnits = 2;
            creator->soldierData = &soldierData;
            engine::GameObject* holder = templates;
            creator->templates = [holder](const std::string& name) -> const engine::GameObject* {
                for (const auto& c : holder->Children())
                    if (c->Name() == name) return c.get();
                return nullptr;
            };
            auto& managerObject = scene.CreateObject("PlayerArmyManager");
            auto& saver = managerObject.AddComponent<game::ArmySaver>();
            army = &managerObject.AddComponent<game::PlayerArmyManager>();
            army->soldierCreator = creator;
            army->armySaver = &saver;
            army->soldierCreationDuration = kRiseDuration;
            if (options.more) options.more(scene, *this);
        });
    }

    engine::GameObject& Unit(engine::Scene& scene, const std::string& name, float width, float length, bool agent) {
        auto& root = scene.CreateObject(name, templates);
        auto& locator = root.AddComponent<game::SoldierLocator>();
        locator.width = width;
        locator.length = length;
        locator.originOffset_z = length == 2 ? 1.0f : 0.0f;
        auto& health = root.AddComponent<game::SoldierHealth>();
        health.baseHealthAmount = health.currentHealthAmount = kHealth;
        health.baseArmourAmount = health.currentArmourAmount = kArmour;
        auto& attack = root.AddComponent<game::SoldierAttack>();
        attack.damageAmount = kDamage;
        attack.attackSpeed = kAttackSpeed;
        auto& unit = root.AddComponent<game::SoldierUnit>();
        unit.soldierHealth = &health;
        unit.soldierAttack = &attack;
        unit.soldierLocator = &locator;
        if (agent) root.AddComponent<engine::NavAgent>();
        return root;
    }

    // The units standing under the army's object (destroyed ones are gone at the end of the frame).
    size_t UnitObjects() const { return creator->gameObject().Children().size(); }
    game::SoldierUnit* UnitAt(size_t i) const {
        return dynamic_cast<game::SoldierUnit*>(creator->GetSoldierList().at(i));
    }
    // The formation's points held by some unit.
    std::vector<int> FilledPoints() const {
        std::vector<int> out;
        for (size_t i = 0; i < creator->spawnPoints.size(); ++i)
            if (creator->spawnPoints[i].isFilled) out.push_back(static_cast<int>(i));
        return out;
    }
    // The anchor points and the kinds of the "soldier_created" events so far.
    std::vector<int> CreatedPoints() {
        std::vector<int> out;
        for (const auto& e : rt.trace().Events("soldier_created")) out.push_back(e["point"].get<int>());
        return out;
    }
    std::vector<std::string> CreatedKinds() {
        std::vector<std::string> out;
        for (const auto& e : rt.trace().Events("soldier_created")) out.push_back(e["soldierType"].get<std::string>());
        return out;
    }
};

}  // namespace test
