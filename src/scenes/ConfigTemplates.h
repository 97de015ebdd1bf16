// The configuration's template names checked against the templates the scenes can build: every
// soldierTemplate of SoldierData must be one of templates/Soldiers.json. (Boss templates join
// with the monsters; until then any boss name is accepted.)
#pragma once

#include <string>
#include <vector>

#include "game/config/GameConfigLoader.h"
#include "scenes/SceneAssets.h"

namespace scenes {

// The loader's options for the templates of `assets`; faults of the template file go to `errors`.
game::GameConfigLoader::Options ConfigOptions(const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
