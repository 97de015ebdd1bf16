// The templates of the player's soldier kinds, read from assets/templates/Soldiers.json: one object
// per kind with its footprint, health, attack, sounds, animators, weapon and unit components, and
// its low-poly look (posable parts under "Model", see FigureCatalogue.h), so that the unit's root
// can be moved and turned as a whole. Recruiting a soldier copies its kind's template onto the
// formation.
//
// Beside the catalogue's "colors", "models" and "figures", the file's "soldiers" has one entry per
// template name:
//   "class"       ArrowMan (archers, crossbowmen, wizards, the ballista, the mounted shooters),
//                 MeleeMan (swords, axes, spears, on foot or mounted), Unit_Machine (the catapult)
//                 or SoldierUnit (stands without fighting)
//   look          "figure", "colors", "scale" (FigureCatalogue.h)
//   "animator"    the root's controller (the unit's, or the machine's); "animators": further ones
//                 on parts [{"object": "Model/Crew1", "controller": ...}]: an ArrowMan's second
//                 animator, a machine's crew
//   "bars", "sounds" {"attack", "damage", "moving", "death"} (TemplateKit.h)
//   "weapon"      ranged {"type": "Arrow01", "launcher": "<path>", "isPermanent", "trailIndex"}
//                 or melee {"blade": "<path>", "detectionLimit": 3}; the blade's part is shown
//                 only during a blow
//   footprint     "width" × "length" of 1 × 1, 1 × 2 or 2 × 2, "originOffset_z", "priorityIndex"
//   stats         "healthAmount", "armourAmount", "damageAmount", "attackSpeed", "attackRange"
//                 (a ranged weapon's projectile life in seconds), "enemyAwarenessDistance"
//   optionally    a walking "agent" {"speed", "radius"} and a tap "collider" {"center", "size"}
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/config/LongRangeWeaponType.h"
#include "scenes/SceneAssets.h"

namespace scenes {

// Builds one template object per entry of templates/Soldiers.json as a child of `holder` (an
// inactive object of the scene, so templates are never created themselves, only copied).
void BuildSoldierTemplates(engine::Scene& scene, engine::GameObject& holder, const SceneAssets& assets,
                           std::vector<std::string>& errors);
// The template names the file defines (for the configuration check); faults go to `errors`.
std::set<std::string> SoldierTemplateNames(const SceneAssets& assets, std::vector<std::string>& errors);
// The projectile kind each ranged template fires (melee templates have none), read without
// building; faults go to `errors`.
std::map<std::string, std::optional<game::LongRangeWeaponType>> SoldierProjectileKinds(const SceneAssets& assets,
                                                                                        std::vector<std::string>& errors);

}  // namespace scenes
