// The main menu's upgrade panel (being built).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class UpgradeManager;
}

namespace scenes {

class SceneAssets;

// The scene's upgrade manager, with its panel built into the "Canvas".
game::UpgradeManager& BuildUpgradePanel(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
