// The options panel of a scene (assets/scenes/OptionsPanel.json): the options button, the panel with
// its three pairs of toggles and its close button, wired to an OptionsView and an OptionsManager;
// and, for the main menu, the component that loads the options and starts the menu's music.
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
// The main menu's music and its loading of the options.
void AddMainMenuMusic(engine::Scene& scene, game::OptionsManager* optionsManager);

}  // namespace scenes
