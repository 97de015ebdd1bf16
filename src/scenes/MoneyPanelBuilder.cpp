/*
 * Creates the scene's money manager and joins it to a view of the money panel.
 */
#include "scenes/MoneyPanelBuilder.h"

#include "engine/ui/Text.h"
#include "game/meta/MoneyManager.h"
#include "game/meta/MoneyView.h"
#include "scenes/PanelLayout.h"

namespace scenes {

game::MoneyManager& BuildMoneyPanel(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    auto& manager = scene.CreateObject("MoneyManager").AddComponent<game::MoneyManager>();
    PanelLayout find(scene, assets, "scenes/MoneyPanel.json", errors);
    // The manager already exists here, so callers get a valid reference even when the panel could
    // not be built.
    if (!find.Built()) return manager;
    auto& view = manager.gameObject().AddComponent<game::MoneyView>();
    view.moneyGo = find.Object("MoneyDisplay");
    view.moneyText = find.Get<engine::Text>("MoneyDisplay/Amount", "a text");
    manager.moneyView = &view;
    return manager;
}

}  // namespace scenes
