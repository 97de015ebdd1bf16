// The tutorial of a scene (being built): its manager, view, finger targets and messages.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class TutorialManager;
}

namespace scenes {

class SceneAssets;

// The main menu's tutorial and the battle's: each scene's own layout and messages.
game::TutorialManager& BuildMainMenuTutorial(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);
game::TutorialManager& BuildBattleTutorial(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
