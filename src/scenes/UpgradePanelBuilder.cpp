/*
 * Builds the upgrade panel and wires the manager, saver and view that run it, all three on one
 * object. The configuration's data is handed over first, then PanelLayout builds the panel,
 * ItemTemplate attaches an UpgradeItem to the tile template and finds its parts, and ReadLook
 * fills in the view's measures and the template's backgrounds from the same file. ItemTemplate has
 * to run before ReadLook, which writes into the item it returns. The view is given to the manager
 * last, and an unbuilt layout leaves the manager without one.
 */
#include "scenes/UpgradePanelBuilder.h"

#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfig.h"
#include "game/meta/UpgradeItem.h"
#include "game/meta/UpgradeManager.h"
#include "game/meta/UpgradeView.h"
#include "game/persistence/UpgradeSaver.h"
#include "scenes/PanelLayout.h"
#include "scenes/SceneAssets.h"

namespace scenes {
namespace {
constexpr const char* kUpgradePanelFile = "scenes/UpgradePanel.json";
constexpr const char* kTemplate = "UpgradePanel/Templates/Item";

// The path's layout ("upgradeView") and the tiles' backgrounds ("upgradeItem").
void ReadLook(PanelLayout& find, game::UpgradeView& view, game::UpgradeItem* item, std::vector<std::string>& errors) {
    engine::DataFaults faults;
    // The backgrounds are read into a scratch item, so that faults in "upgradeItem" are reported
    // even when the template is missing and there is nothing to copy them to.
    game::UpgradeItem look;
    engine::JsonNode::Root(*find.Document(), find.Where(), faults).Object(view, [&look](engine::JsonNode::Fields& f, game::UpgradeView& v) {
        f.Optional("elements");
        f["upgradeView"].Object(v, [](engine::JsonNode::Fields& w, game::UpgradeView& v) {
            // At least one column, since a track without columns has no place for a tile.
            w["columns"].Int(v.columns, engine::NumberLimits::AtLeast(1));
            engine::OptionalVec2(w, "cellSpacing", v.cellSpacing);
            w.Optional("pathLineWidth").Float(v.pathLineWidth, engine::NumberLimits::AtLeast(0));
            w.Optional("popScale").Float(v.popScale, engine::NumberLimits::Above(0));
            w.Optional("popHalf").Float(v.popHalf, engine::NumberLimits::Above(0));
        });
        f["upgradeItem"].Object(look, [](engine::JsonNode::Fields& w, game::UpgradeItem& i) {
            using Rule = engine::JsonNode::TextRule;
            w["lightBackground"].Text(i.lightBackground, Rule::NonEmpty);
            w["darkBackground"].Text(i.darkBackground, Rule::NonEmpty);
            w["grayBackground"].Text(i.grayBackground, Rule::NonEmpty);
        });
    });
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    // Comes after the faults are handed over, so a missing template does not hide them.
    if (!item) return;
    // Copied field by field: assigning the whole scratch item would wipe the buttons, images and
    // texts that ItemTemplate has already found.
    item->lightBackground = look.lightBackground;
    item->darkBackground = look.darkBackground;
    item->grayBackground = look.grayBackground;
}

// The tile template, its parts found by their names in the layout.
game::UpgradeItem* ItemTemplate(PanelLayout& find) {
    engine::GameObject* root = find.Object(kTemplate);
    // Without the template object no part is looked up, and the caller gets null for the item.
    if (!root) return nullptr;
    auto& item = root->AddComponent<game::UpgradeItem>();
    const std::string at = std::string(kTemplate) + "/";
    // Parts of the tile's detail panel sit deeper than those of the tile: the open button is at
    // "UpgradePanel/Templates/Item/OpenButton", the buy button at
    // "UpgradePanel/Templates/Item/ItemPanel/Window/BuyButton".
    const std::string panel = at + "ItemPanel/Window/";
    item.upgradeEnableButton = find.Get<engine::Button>(at + "OpenButton", "a button");
    item.itemBackground = find.Get<engine::Image>(at + "Background", "an image");
    item.inactivePathLine = find.Get<engine::Image>(at + "InactivePathLine", "an image");
    item.activePathLine = find.Get<engine::Image>(at + "ActivePathLine", "an image");
    item.upgradeIcon = find.Get<engine::Image>(at + "Icon", "an image");
    item.focusedEffect = find.Get<engine::Image>(at + "FocusedEffect", "an image");
    item.amountText = find.Get<engine::Text>(at + "Amount", "a text");
    item.itemPanel = find.Object(at + "ItemPanel");
    item.upgradeButton = find.Get<engine::Button>(panel + "BuyButton", "a button");
    item.closeButton = find.Get<engine::Button>(panel + "CloseButton", "a button");
    item.upgradeText = find.Get<engine::Text>(panel + "UpgradeText", "a text");
    item.priceText = find.Get<engine::Text>(panel + "Price/PriceText", "a text");
    item.buyText = find.Get<engine::Text>(panel + "BuyButton/BuyText", "a text");
    return &item;
}
}  // namespace

game::UpgradeManager& BuildUpgradePanel(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    auto& manager = scene.CreateObject("UpgradeManager").AddComponent<game::UpgradeManager>();
    manager.upgradeSaver = &manager.gameObject().AddComponent<game::UpgradeSaver>();
    // Without a configuration the manager keeps its default, unfilled data, and the panel is built
    // all the same.
    if (const game::GameConfig* config = assets.Config()) {
        manager.soldierData = config->soldierData;
        manager.upgradeData = config->upgradeData;
    }
    PanelLayout find(scene, assets, kUpgradePanelFile, errors);
    // ReadLook dereferences the layout's document, so the view is made only once the layout
    // stands.
    if (!find.Built()) return manager;
    auto& view = manager.gameObject().AddComponent<game::UpgradeView>();
    game::UpgradeItem* item = ItemTemplate(find);
    ReadLook(find, view, item, errors);
    // Null when the template was not found in the layout.
    view.upgradeItemTemplate = item;
    view.upgradePanel = find.Object("UpgradePanel");
    view.upgradeItemsParent = find.Object("UpgradePanel/Items");
    view.itemPanelsParent = find.Object("UpgradePanel/Details");
    manager.upgradeView = &view;
    return manager;
}

}  // namespace scenes
