/*
 * Turns the upgrade track into clickable tiles and carries a press on a buy button through to the
 * stored purchase. CreateUpgradeItems must run first: it sets the manager, clones and places the
 * tiles and subscribes their buttons, each closure keeping the values its click needs. A tile's
 * position in createdUpgradeItems serves as its track index, and Purchase compares that index with
 * the manager's bought count instead of trusting what the tile shows. Tiles change their look only
 * after the manager reports success.
 */
#include "game/meta/UpgradeView.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/services/JsonRecord.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "game/meta/MoneyManager.h"
#include "game/meta/UpgradeItem.h"
#include "game/meta/UpgradeManager.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

// The tile handles are remapped one by one along with the configured ones, so that a cloned view
// works on its own tiles and manager.
void UpgradeView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(upgradeItemTemplate);
    map.Remap(upgradeItemsParent);
    map.Remap(upgradePanel);
    map.Remap(upgradeManager);
    map.Remap(itemPanelsParent);
    for (auto& item : createdUpgradeItems) map.Remap(item);
}

// Closes the detail panels on opening as well as on closing, so the track never appears with a
// panel left open from an earlier visit.
void UpgradeView::SetUpgradePanel(bool isOpened) {
    if (engine::GameObject* panel = upgradePanel.Get()) panel->SetActive(isOpened);
    for (auto& item : createdUpgradeItems)
        if (UpgradeItem* i = item.Get()) i->CloseUpgradeItemPanel();
}

// Centres the grid on the origin and mirrors odd rows. With 4 columns, spacing 230 and 10 tiles
// there are 3 rows; tile 5 falls in row 1, column 1, mirrored to column 2, which gives x = (2 -
// 1.5) * 230 = 115 and y = (1 - 1) * 230 = 0.
engine::Vec2 UpgradeView::TilePosition(int i, int count) const {
    // At least one tile per row, since a configured 0 would divide by zero below.
    const int perRow = std::max(1, columns);
    const int rows = (count + perRow - 1) / perRow;
    const int row = i / perRow;
    int column = i % perRow;
    if (row % 2 == 1) column = perRow - 1 - column;
    return {(column - (perRow - 1) * 0.5f) * cellSpacing.x, ((rows - 1) * 0.5f - row) * cellSpacing.y};
}

void UpgradeView::LayOut(UpgradeItem& item, int i, int count) {
    const engine::Vec2 at = TilePosition(i, count);
    if (engine::RectTransform* rect = item.gameObject().rect()) rect->anchoredPosition = at;
    // The path line runs from the tile's centre to the next tile's (none after the last tile).
    engine::Vec2 pivot{0.5f, 0.5f};
    // The size stays zero for the last tile, so its line has no extent.
    engine::Vec2 size{0, 0};
    if (i + 1 < count) {
        const engine::Vec2 d = TilePosition(i + 1, count) - at;
        // The larger offset picks the axis. In a 10-tile track, tile 3 stands at (345, 230) and
        // tile 4 at (345, 0), so d is (0, -230): the pivot goes to the top edge and the line hangs
        // 230 down.
        if (std::fabs(d.x) >= std::fabs(d.y)) {
            pivot = {d.x > 0 ? 0.0f : 1.0f, 0.5f};
            size = {std::fabs(d.x), pathLineWidth};
        } else {
            pivot = {0.5f, d.y > 0 ? 0.0f : 1.0f};
            size = {pathLineWidth, std::fabs(d.y)};
        }
    }
    // Both lines get the same geometry, so the track doesn't shift when a tile changes state.
    for (engine::Image* line : {item.inactivePathLine.Get(), item.activePathLine.Get()}) {
        engine::RectTransform* rect = line ? line->gameObject().rect() : nullptr;
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = pivot;
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = size;
    }
}

void UpgradeView::CreateUpgradeItems(const UpgradeData& upgradeData, int upgradeItemIndex, UpgradeManager* manager) {
    upgradeManager = manager;
    UpgradeItem* original = upgradeItemTemplate.Get();
    engine::GameObject* parent = upgradeItemsParent.Get();
    if (!original || !parent) return;
    engine::GameObject* panels = itemPanelsParent ? itemPanelsParent.Get() : parent;
    const int count = static_cast<int>(upgradeData.upgradeInfos.size());
    for (int i = 0; i < count; ++i) {
        const UpgradeData::UpgradeInfo& entry = upgradeData.upgradeInfos[i];
        engine::GameObject& made =
            runtime().Instantiate(original->gameObject(), &parent->transform(), engine::Vec3{0, 0, 0}, engine::Quat{});
        made.transform().SetLocalEulerAngles({0, 0, 0});
        made.SetName("Item" + std::to_string(i));
        UpgradeItem* item = made.GetComponent<UpgradeItem>();
        if (!item) continue;
        LayOut(*item, i, count);
        if (engine::GameObject* detail = item->itemPanel.Get()) {
            detail->transform().SetParent(&panels->transform(), false);
            detail->SetName("ItemPanel" + std::to_string(i));
        }
        item->InitUpgradeItem(entry.icon, entry.amount);
        SetItemPanelButton(*item, entry.type, entry.amount, entry.price);
        // With index 2, tiles 0 and 1 are bought, tile 2 is current and the rest are locked; an
        // index equal to the count leaves no current tile.
        if (i < upgradeItemIndex) item->SetAlreadyUpgradedItem();
        else if (i == upgradeItemIndex) item->SetCurrentUpgradeItem();
        else item->SetNonUpgradedItem();
        createdUpgradeItems.emplace_back(item);
    }
    // A second pass, because a tile's successor exists only once all tiles have been made.
    for (int i = 0; i < static_cast<int>(createdUpgradeItems.size()); ++i) {
        UpgradeItem* item = createdUpgradeItems[i].Get();
        UpgradeItem* next = i + 1 < static_cast<int>(createdUpgradeItems.size()) ? createdUpgradeItems[i + 1].Get() : nullptr;
        if (item) SetUpgradeButton(*item, next, upgradeData, i);
    }
}

void UpgradeView::SetItemPanelButton(UpgradeItem& createdItem, UpgradeType type, float amount, float price) {
    engine::Button* open = createdItem.GetUpgradeEnableButton();
    if (!open) return;
    // The closure holds a handle, not the reference, so a click after the tile is gone finds
    // nothing and does nothing.
    engine::Handle<UpgradeItem> item(createdItem);
    open->onClick.Subscribe([item, type, amount, price] {
        if (UpgradeItem* i = item.Get()) i->OpenUpgradeItemPanel(type, amount, price);
    });
}

void UpgradeView::SetUpgradeButton(UpgradeItem& createdItem, UpgradeItem* /*nextItem*/, const UpgradeData& /*upgradeData*/,
                                   int count) {
    engine::Button* buy = createdItem.GetUpgradeButton();
    if (!buy) return;
    engine::Handle<UpgradeView> self(this);
    buy->onClick.Subscribe([self, count] {
        if (UpgradeView* v = self.Get()) v->Purchase(count);
    });
}

// Runs its checks before changing anything: manager and range, then track order, then money. Each
// early return leaves file, store and tiles as they were.
void UpgradeView::Purchase(int count) {
    UpgradeManager* manager = upgradeManager.Get();
    if (!manager || count < 0 || count >= static_cast<int>(createdUpgradeItems.size())) return;
    // Only the entry the manager buys next can be bought: a second press on an item just bought
    // (or on a stale panel) charges nothing.
    if (count != manager->BoughtCount()) return;
    const UpgradeData::UpgradeInfo& entry = manager->upgradeData.upgradeInfos[count];
    MoneyManager* money = manager->GetMoneyManager();
    if (!money) return;
    // Must come before Upgrade, which takes the price without checking the balance itself.
    if (!money->HasEnoughMoney(entry.price)) {
        if (AudioManager::Instance) AudioManager::Instance->Play_SoundFx(SoundType::NOMONEY);
        return;
    }
    if (!manager->Upgrade()) return;  // the file could not be written: nothing bought, nothing paid
    engine::Trace& trace = runtime().trace();
    if (trace.Enabled())
        trace.Emit("upgrade_bought", {{"index", count},
                                      {"type", std::string(engine::EnumName(entry.type))},
                                      {"amount", engine::json::Float(entry.amount)},
                                      {"price", engine::json::Float(entry.price)}});
    UpgradeItem* item = createdUpgradeItems[count].Get();
    // Null after the last entry; SetUpgrade receives that null and Pop ignores it.
    UpgradeItem* next = count + 1 < static_cast<int>(createdUpgradeItems.size()) ? createdUpgradeItems[count + 1].Get() : nullptr;
    if (item) {
        item->CloseUpgradeItemPanel();
        item->SetUpgrade(next);
    }
    Pop(item);
    Pop(next);
    if (TutorialManager* tutorial = manager->GetTutorialManager()) tutorial->ShowFingerMainMenu(1);
    if (AudioManager::Instance) AudioManager::Instance->Play_SoundFx(SoundType::UPGRADE);
    if (HapticManager::Instance) HapticManager::Instance->VibratePeek();
}

void UpgradeView::Pop(UpgradeItem* item) {
    if (!item) return;
    engine::GameObject& go = item->gameObject();
    engine::Tweener& tweens = runtime().tweens();
    // A pulse still running is stopped and the scale reset, so a tile popped twice in quick
    // succession starts from its normal size.
    tweens.Kill(go);
    go.transform().SetLocalScale({1, 1, 1});
    // The second half starts later, when the object may be gone, hence the handle; `half` is
    // copied so that the closure doesn't need the view.
    engine::Handle<engine::GameObject> target(go);
    const float half = popHalf;
    tweens.Scale(go.transform(), engine::Vec3{1, 1, 1} * popScale, half).OnComplete([target, &tweens, half] {
        if (engine::GameObject* o = target.Get()) tweens.Scale(o->transform(), {1, 1, 1}, half);
    });
}

}  // namespace game
