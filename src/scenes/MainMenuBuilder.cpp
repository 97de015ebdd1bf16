// The main menu: its layout, the money display and the battle state that survives scene loads.
#include "engine/ui/Button.h"
#include "game/flow/BattleManager.h"
#include "game/meta/MainMenu.h"
#include "scenes/MoneyPanelBuilder.h"
#include "scenes/OptionsPanelBuilder.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void BuildMainMenu(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    BuildLayout(scene, assets, errors);
    scene.CreateObject("BattleManager").AddComponent<game::BattleManager>();
    BuildMoneyPanel(scene, assets, errors);
    AddMainMenuMusic(scene, BuildOptionsPanel(scene, assets, errors));
    auto& menu = scene.CreateObject("MainMenu").AddComponent<game::MainMenu>();
    menu.playButton = RequireComponent<engine::Button>(scene, assets, "Canvas/TabBar/PlayButton", errors, "button");
}

}  // namespace scenes
