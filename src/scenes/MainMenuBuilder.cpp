// The main menu: its layout and the battle state that survives scene loads.
#include "game/flow/BattleManager.h"
#include "scenes/OptionsPanelBuilder.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void BuildMainMenu(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    BuildLayout(scene, assets, errors);
    scene.CreateObject("BattleManager").AddComponent<game::BattleManager>();
    AddMainMenuMusic(scene, BuildOptionsPanel(scene, assets, errors));
}

}  // namespace scenes
