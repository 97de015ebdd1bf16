// The money display of a scene (assets/scenes/MoneyPanel.json: a coin and the amount), wired to a
// MoneyView and the scene's MoneyManager. The main menu and the battle build the same one.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class MoneyManager;
}

namespace scenes {

class SceneAssets;

// Builds the display into the scene's "Canvas" and returns the scene's money manager (without a
// view when the layout is broken; the faults are in `errors`).
game::MoneyManager& BuildMoneyPanel(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
