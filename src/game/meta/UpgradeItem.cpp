/*
 * Keeps a tile's look and its recorded state in step: the state setters switch the parts and then
 * set state_. A tile starts locked in InitUpgradeItem, becomes current and then bought, and
 * SetUpgrade hands the current place to the next tile. The detail panel opens and closes
 * independently of the state.
 */
#include "game/meta/UpgradeItem.h"

#include "engine/data/FloatText.h"
#include "engine/scene/CloneMap.h"

namespace game {
namespace {
// Switches the game object that carries the component and skips an empty handle, so a template may
// leave parts out.
template <class T>
void SetActive(const engine::Handle<T>& part, bool active) {
    if (T* p = part.Get()) p->gameObject().SetActive(active);
}
}  // namespace

void UpgradeItem::OnCreate() {
    if (engine::Button* close = closeButton.Get()) close->onClick.Subscribe(this, &UpgradeItem::CloseUpgradeItemPanel);
}

void UpgradeItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(upgradeEnableButton);
    map.Remap(itemBackground);
    map.Remap(inactivePathLine);
    map.Remap(activePathLine);
    map.Remap(upgradeIcon);
    map.Remap(focusedEffect);
    map.Remap(amountText);
    map.Remap(itemPanel);
    map.Remap(upgradeButton);
    map.Remap(closeButton);
    map.Remap(upgradeText);
    map.Remap(priceText);
    map.Remap(buyText);
}

const char* UpgradeItem::StatLabel(UpgradeType type) {
    switch (type) {
        case UpgradeType::HEALTH: return "Health +";
        case UpgradeType::ATTACK: return "Attack +";
        case UpgradeType::DEFENSE: return "Defense +";
        case UpgradeType::SPEED: return "Speed +";
    }
    // Reached by a value outside the four named ones, such as one cast from a number.
    return "+";
}

void UpgradeItem::SetBackground(const std::string& sprite) {
    if (itemBackground) itemBackground->sprite = sprite;
}

// The path lines and the highlight are not touched, so a locked tile shows them as the template
// has them.
void UpgradeItem::InitUpgradeItem(const std::string& upgradeIconSprite, float upgradeAmount) {
    if (upgradeIcon) upgradeIcon->sprite = upgradeIconSprite;
    if (amountText) amountText->text = "+" + engine::FloatText(upgradeAmount);
    SetBackground(grayBackground);
    SetActive(upgradeEnableButton, false);
    state_ = State::Locked;
}

void UpgradeItem::SetCurrentUpgradeItem() {
    SetBackground(lightBackground);
    SetActive(focusedEffect, true);
    SetActive(upgradeEnableButton, true);
    SetActive(inactivePathLine, true);
    SetActive(activePathLine, false);
    state_ = State::Current;
}

// No other setter shows the amount text again, so for a tile this step is one way.
void UpgradeItem::SetAlreadyUpgradedItem() {
    SetBackground(darkBackground);
    SetActive(focusedEffect, false);
    SetActive(amountText, false);
    SetActive(upgradeEnableButton, false);
    SetActive(inactivePathLine, false);
    SetActive(activePathLine, true);
    state_ = State::Bought;
}

// Background, highlight and lines stay as they are; the grey look comes from an earlier
// InitUpgradeItem.
void UpgradeItem::SetNonUpgradedItem() {
    SetActive(upgradeEnableButton, false);
    state_ = State::Locked;
}

void UpgradeItem::OpenUpgradeItemPanel(UpgradeType type, float amount, float price) {
    if (engine::GameObject* panel = itemPanel.Get()) panel->SetActive(true);
    // ATTACK with an amount of 2.5 reads "Attack +2.5".
    if (upgradeText) upgradeText->text = StatLabel(type) + engine::FloatText(amount);
    if (priceText) priceText->text = engine::FloatText(price);
}

void UpgradeItem::CloseUpgradeItemPanel() {
    if (engine::GameObject* panel = itemPanel.Get()) panel->SetActive(false);
}

void UpgradeItem::SetUpgrade(UpgradeItem* nextItem) {
    SetAlreadyUpgradedItem();
    if (nextItem) nextItem->SetCurrentUpgradeItem();
}

}  // namespace game
