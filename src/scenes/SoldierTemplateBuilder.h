// The templates of the player's soldier kinds, read from assets/templates/Soldiers.json: one object
// per kind with its footprint, health, attack and unit components, and its low-poly look (the
// kind's figure, mount and weapon built from primitive shapes in the kind's colours) on children
// under "Model", so the unit's root can be moved and turned as a whole. Recruiting a soldier copies
// its kind's template onto the formation.
//
// The file has three parts:
//   "colors"   colour slots every kind shares ("skin", "wood", ...), as "#RRGGBB" or "#RRGGBBAA"
//   "models"   named lists of parts; a part is a primitive {"kind", "color", "size", "offset",
//              "rotation", "segments", "unlit"} whose colour is a "#..." colour or a slot name, or
//              another model: its name, or a use {"model", "offset", "rotation", "scale"}
//   "soldiers" one entry per template name: "mount", "body" and "weapon" (each a model name, a use
//              of a model, or a list of them; they become the children Mount, Body and Weapon of
//              Model), "colors" for its own slots, the footprint (width × length of 1 × 1, 1 × 2 or
//              2 × 2, originOffset_z, priorityIndex), the stats, and optionally a walking "agent"
//              {"speed", "radius"} and a tap "collider" {"center", "size"}.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/SceneAssets.h"

namespace scenes {

// Builds one template object per entry of templates/Soldiers.json as a child of `holder` (an
// inactive object of the scene, so templates are never created themselves, only copied).
void BuildSoldierTemplates(engine::Scene& scene, engine::GameObject& holder, const SceneAssets& assets,
                           std::vector<std::string>& errors);
// The template names the file defines (for the configuration check); faults go to `errors`.
std::set<std::string> SoldierTemplateNames(const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
