// The templates of the monsters (assets/templates/Monsters.json) and the bosses
// (assets/templates/Bosses.json), built like the soldiers' (FigureCatalogue.h for the look,
// TemplateKit.h for animators, bars and sounds).
//
// Monsters.json's "monsters" has one entry per family ("Monster01" .. "Monster09"), whose fields
// every size shares, and "Small", "Medium" and "Big" objects whose fields replace the family's
// for that kind ("Monster01_Small"): a size gives its own "scale", stats and colours at least.
// Bosses.json's "bosses" has one entry per boss template name ("Boss01"); it may "include" the
// monsters' file for its models and figures. An entry has:
//   look        "figure", "colors", "scale"; "animator"; "bars"; "sounds" {"attack", "damage", "moving"}
//   stats       "health", "armour", "damage", "attackRange", "attackSpeed", "movementSpeed",
//               "radius" (its agent's), "soldierAwarenessDistance"
//   weapon      "blade" (the path of its striking part, shown only during a strike),
//               "detectionLimit"
//   death       "burnedMaterial" (the tint of a burnt body), "blood" (particles of a hit)
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/config/EnemyMonsterType.h"
#include "scenes/SceneAssets.h"

namespace scenes {

// Both files' templates, built with one animator cache, so that a controller file the monsters
// and the bosses share is read once and its faults are reported once.
struct EnemyTemplates {
    std::map<game::EnemyMonsterType, const engine::GameObject*> monsters;
    std::map<std::string, const engine::GameObject*> bosses;
};
EnemyTemplates BuildEnemyTemplates(engine::Scene& scene, engine::GameObject& holder, const SceneAssets& assets,
                                   std::vector<std::string>& errors);
// The names the files define, read without building (for the configuration check).
std::set<std::string> BossTemplateNames(const SceneAssets& assets, std::vector<std::string>& errors);
std::set<game::EnemyMonsterType> MonsterTemplateKinds(const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
