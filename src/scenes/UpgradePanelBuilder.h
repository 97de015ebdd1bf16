// The main menu's upgrade panel (assets/scenes/UpgradePanel.json): the track's tiles are copied
// from the panel's inactive item template by the UpgradeView; the upgrade manager, its saver and
// its view live on the "UpgradeManager" object.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class UpgradeManager;
}

namespace scenes {

class SceneAssets;

// The scene's upgrade manager, with its panel built into the "Canvas" (without a view when the
// layout is broken; the faults are in `errors`).
game::UpgradeManager& BuildUpgradePanel(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
