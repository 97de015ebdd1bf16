// The battle's own controls (assets/scenes/BattleControls.json): the fight's speed button and the
// pause button beside the options button, and the pause panel with its question before leaving,
// wired to a FightSpeed and a PauseMenu. The pause panel is drawn over the whole interface but the
// options panel, which opens above it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class OptionsManager;
class PuzzlePanelManager;
class UI_Manager;
}  // namespace game

namespace scenes {

class SceneAssets;

// Builds the controls into the scene's "Canvas" (after the options panel, which `options` manages;
// null when it is broken); faults go to `errors`.
void BuildBattleControls(engine::Scene& scene, const SceneAssets& assets, game::OptionsManager* options,
                         game::PuzzlePanelManager& panel, const game::UI_Manager& ui, std::vector<std::string>& errors);

}  // namespace scenes
