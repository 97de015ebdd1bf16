#include "scenes/TutorialBuilder.h"

#include "game/tutorial/TutorialManager.h"

namespace scenes {

game::TutorialManager& BuildMainMenuTutorial(engine::Scene& scene, const SceneAssets& /*assets*/,
                                             std::vector<std::string>& /*errors*/) {
    return scene.CreateObject("TutorialManager").AddComponent<game::TutorialManager>();
}

game::TutorialManager& BuildBattleTutorial(engine::Scene& scene, const SceneAssets& /*assets*/,
                                           std::vector<std::string>& /*errors*/) {
    return scene.CreateObject("TutorialManager").AddComponent<game::TutorialManager>();
}

}  // namespace scenes
