// The upgrade panel of the main menu: one tile per entry of the upgrade track, laid out as a path
// that snakes through rows (left to right, then right to left, ...), each tile's path line running
// to the next one. The current tile opens its detail panel, whose buy button buys that entry:
// checked against the money (a short pulse and the no-money sound when it cannot be paid), then the
// upgrade is applied and paid, the tile turns bought and the next one becomes current.
//
// The detail panels are moved out of their tiles into `itemPanelsParent` so that they lie over the
// whole track. A buy button that is not the current entry's does nothing, so an entry is never
// bought twice, however fast the button is pressed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/config/UpgradeData.h"

namespace game {

class UpgradeItem;
class UpgradeManager;

class UpgradeView : public engine::ComponentOf<UpgradeView> {
public:
    engine::Handle<UpgradeItem> upgradeItemTemplate;       // configured
    engine::Handle<engine::GameObject> upgradeItemsParent;  // configured: receives the tiles
    engine::Handle<engine::GameObject> upgradePanel;        // configured
    engine::Handle<UpgradeManager> upgradeManager;          // set by CreateUpgradeItems
    std::vector<engine::Handle<UpgradeItem>> createdUpgradeItems;

    // The path's layout, configured: the tiles per row, the distance between tile centres, the
    // thickness of the path lines; and where the detail panels go (the tiles' parent when unset).
    engine::Handle<engine::GameObject> itemPanelsParent;
    int columns = 4;
    engine::Vec2 cellSpacing{230, 230};
    float pathLineWidth = 22;
    // A bought tile and the new current one pop out to this scale and back, each way in popHalf s.
    float popScale = 1.18f;
    float popHalf = 0.12f;

    void RemapReferences(const engine::CloneMap& map) override;

    void SetUpgradePanel(bool isOpened);
    void CreateUpgradeItems(const UpgradeData& upgradeData, int upgradeItemIndex, UpgradeManager* manager);

    // Where tile i of `count` stands, from the centre of the tiles' parent.
    engine::Vec2 TilePosition(int i, int count) const;

private:
    void SetItemPanelButton(UpgradeItem& createdItem, UpgradeType type, float amount, float price);
    void SetUpgradeButton(UpgradeItem& createdItem, UpgradeItem* nextItem, const UpgradeData& upgradeData, int count);
    void Purchase(int count);
    void LayOut(UpgradeItem& item, int i, int count);
    void Pop(UpgradeItem* item);
};

}  // namespace game
