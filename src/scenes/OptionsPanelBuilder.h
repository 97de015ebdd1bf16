// The options panel of a scene (assets/scenes/OptionsPanel.json): the options button, the panel with
// its three pairs of toggles and its close button, wired to an OptionsView and an OptionsManager.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class OptionsManager;
}

namespace scenes {

class SceneAssets;

// Builds the panel into the scene's "Canvas"; the options manager, or null when the layout is broken
// (the faults are in `errors`).
game::OptionsManager* BuildOptionsPanel(engine::Scene& scene, const SceneAssets& assets,
                                        std::vector<std::string>& errors);

}  // namespace scenes
