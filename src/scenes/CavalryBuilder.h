// The mounted archers' patrol points of the battlefield (assets/scenes/Cavalry.json: a list of
// [x, y, z] world points, in patrol order), given to the army manager.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class PlayerArmyManager;
}

namespace scenes {

class SceneAssets;

void BuildHorsePathPoints(engine::Scene& scene, const SceneAssets& assets, game::PlayerArmyManager& army,
                          std::vector<std::string>& errors);

}  // namespace scenes
