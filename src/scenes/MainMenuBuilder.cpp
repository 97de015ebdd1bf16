// The main menu: its layout (title, tab bar, battle button), the battle state that survives scene
// loads, the world map and its camera, the money display, the upgrade panel, the tutorial, the
// continue panel and the options, wired to the MainMenu. Built in drawing order: later panels lie
// over earlier ones.
#include "engine/ui/Button.h"
#include "game/flow/BattleManager.h"
#include "game/meta/ConquerManager.h"
#include "game/meta/ContinueGamePanel.h"
#include "game/meta/MainMenu.h"
#include "game/meta/MainMenuView.h"
#include "game/meta/MapController.h"
#include "game/meta/MoneyManager.h"
#include "game/meta/UpgradeManager.h"
#include "game/settings/OptionsManager.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/MoneyPanelBuilder.h"
#include "scenes/OptionsPanelBuilder.h"
#include "scenes/PanelLayout.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/TutorialBuilder.h"
#include "scenes/UpgradePanelBuilder.h"
#include "scenes/WorldMapBuilder.h"

namespace scenes {
namespace {
constexpr const char* kTabs = "Canvas/TabBar/";

game::ContinueGamePanel& ContinuePanel(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    auto& panel = scene.CreateObject("ContinueGamePanel").AddComponent<game::ContinueGamePanel>();
    PanelLayout find(scene, assets, "scenes/ContinuePanel.json", errors);
    if (!find.Built()) return panel;
    panel.continueGamePanel = find.Object("ContinuePanel");
    panel.yesButton = find.Get<engine::Button>("ContinuePanel/Window/YesButton", "a button");
    panel.noButton = find.Get<engine::Button>("ContinuePanel/Window/NoButton", "a button");
    panel.closeButton = find.Get<engine::Button>("ContinuePanel/Window/CloseButton", "a button");
    return panel;
}
}  // namespace

void BuildMainMenu(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    BuildLayout(scene, assets, errors);
    scene.CreateObject("BattleManager").AddComponent<game::BattleManager>();
    // The map first: its welcome banner lies under the panels that open over it.
    const WorldMap map = BuildWorldMap(scene, assets, nullptr, errors);
    auto& money = BuildMoneyPanel(scene, assets, errors);
    auto& upgrades = BuildUpgradePanel(scene, assets, errors);
    auto& continuePanel = ContinuePanel(scene, assets, errors);
    auto& tutorial = BuildMainMenuTutorial(scene, assets, errors);
    if (map.conquerManager) map.conquerManager->tutorialManager = &tutorial;
    game::OptionsManager* options = BuildOptionsPanel(scene, assets, errors);

    auto& viewObject = scene.CreateObject("MainMenuView");
    auto& view = viewObject.AddComponent<game::MainMenuView>();
    view.playButton = RequireComponent<engine::Button>(scene, assets, std::string(kTabs) + "PlayButton", errors, "button");
    view.upgradeButton = RequireComponent<engine::Button>(scene, assets, std::string(kTabs) + "UpgradeButton", errors, "button");
    view.shopButton = RequireComponent<engine::Button>(scene, assets, std::string(kTabs) + "ShopButton", errors, "button");
    view.battleButton = RequireComponent<engine::Button>(scene, assets, "Canvas/BattleButton", errors, "button");
    view.optionsButton = options ? options->optionsBtn.Get() : nullptr;
    view.yellowButtonBg = "ButtonYellow";
    view.blueButtonBg = "ButtonBlue";

    auto& menu = scene.CreateObject("MainMenu").AddComponent<game::MainMenu>();
    menu.mainMenuView = &view;
    menu.conquerManager = map.conquerManager;
    menu.mapController = map.mapController;
    menu.upgradeManager = &upgrades;
    menu.optionsManager = options;
    menu.moneyManager = &money;
    menu.tutorialManager = &tutorial;
    menu.continueGamePanel = &continuePanel;
}

}  // namespace scenes
