// The mounted archers' patrol points of the battlefield (assets/scenes/Cavalry.json: a list of
// [x, y, z] world points, in patrol order), given to the army manager.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Scene.h"

namespace game {
class PlayerArmyManager;
}

namespace scenes {

class SceneAssets;

// The patrol points as the file gives them; faults go to `errors`.
std::vector<engine::Vec3> ReadHorsePathPoints(const SceneAssets& assets, std::vector<std::string>& errors);

void BuildHorsePathPoints(engine::Scene& scene, const SceneAssets& assets, game::PlayerArmyManager& army,
                          std::vector<std::string>& errors);

}  // namespace scenes
