/*
 * Passes a card's content on to its widgets: the name and picture go straight to the text and
 * image, the dice requirements to the two slots. A widget that is not set is skipped. Slot
 * visibility is switched for the second slot only.
 */
#include "game/puzzle/CardView.h"

#include "engine/scene/CloneMap.h"

namespace game {

void CardView::InitCardDiceSlots(GameManager* manager) {
    if (dice_1_Slot) dice_1_Slot->SetGameManager(manager);
    if (dice_2_Slot) dice_2_Slot->SetGameManager(manager);
}

void CardView::DisableCardDiceSlot() {
    if (dice_2_Slot) dice_2_Slot->SetDiceSlot(false);
}

void CardView::EnableCardDiceSlot() {
    if (dice_2_Slot) dice_2_Slot->SetDiceSlot(true);
}

void CardView::SetSlot(engine::Handle<CardDiceSlot>& slot, int diceNumber, bool isSpecialSlot) {
    if (!slot) return;
    // The number and kind go in before InitDiceSlot, so that the slot initialises with the new
    // values already in place.
    slot->SetDiceNumber(diceNumber);
    slot->SetIsSpecialSlot(isSpecialSlot);
    slot->InitDiceSlot();
}

void CardView::RefreshDiceSlots() {
    if (dice_1_Slot) dice_1_Slot->RefreshDiceSlot();
    if (dice_2_Slot) dice_2_Slot->RefreshDiceSlot();
}

void CardView::SetArmyUnitName(const std::string& name) {
    if (unitNameText) unitNameText->text = name;
}

void CardView::SetArmyUnitIcon(const std::string& sprite) {
    if (armyUnitIcon) armyUnitIcon->sprite = sprite;
}

void CardView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(unitNameText);
    map.Remap(armyUnitIcon);
    map.Remap(dice_1_Slot);
    map.Remap(dice_2_Slot);
}

}  // namespace game
