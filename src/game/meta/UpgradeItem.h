// One entry of the upgrade track in the upgrade panel: a tile with the entry's icon and amount and
// the path line toward the next tile, in one of three states: not yet reachable (grey, closed),
// current (light, highlighted, opens its detail panel) or bought (dark, active path line). The
// detail panel names the stat and the amount, shows the price and holds the buy and close buttons;
// the close button closes it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/UpgradeType.h"

namespace game {

class UpgradeItem : public engine::ComponentOf<UpgradeItem> {
public:
    // All configured on the template.
    engine::Handle<engine::Button> upgradeEnableButton;
    engine::Handle<engine::Image> itemBackground;
    engine::Handle<engine::Image> inactivePathLine;
    engine::Handle<engine::Image> activePathLine;
    engine::Handle<engine::Image> upgradeIcon;
    engine::Handle<engine::Image> focusedEffect;
    engine::Handle<engine::Text> amountText;
    std::string lightBackground;
    std::string darkBackground;
    std::string grayBackground;
    engine::Handle<engine::GameObject> itemPanel;
    engine::Handle<engine::Button> upgradeButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> upgradeText;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Text> buyText;

    // The close button closes the detail panel (the button's clicks are not copied with the template).
    void OnCreate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void InitUpgradeItem(const std::string& upgradeIconSprite, float upgradeAmount);
    void SetCurrentUpgradeItem();
    void SetAlreadyUpgradedItem();
    void SetNonUpgradedItem();
    void OpenUpgradeItemPanel(UpgradeType type, float amount, float price);
    void CloseUpgradeItemPanel();
    // This item was just bought: it takes the bought state (and can no longer be opened), and the
    // next item, when there is one, becomes the current one.
    void SetUpgrade(UpgradeItem* nextItem);

    engine::Button* GetUpgradeEnableButton() const { return upgradeEnableButton.Get(); }
    engine::Button* GetUpgradeButton() const { return upgradeButton.Get(); }

    // "Health +", "Attack +", "Defense +", "Speed +".
    static const char* StatLabel(UpgradeType type);
    enum class State { Locked, Current, Bought };
    State GetState() const { return state_; }

private:
    void SetBackground(const std::string& sprite);
    State state_ = State::Locked;
};

}  // namespace game
