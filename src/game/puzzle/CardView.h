// The widgets of a card's face: the soldier kind's name and picture, and the two dice slots.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzle/CardDiceSlot.h"

namespace game {

class GameManager;

// Keeps no card state of its own: numbers and kinds are stored in the slots, text and sprite in
// the widgets.
class CardView : public engine::ComponentOf<CardView> {
public:
    engine::Handle<engine::Text> unitNameText;   // configured
    engine::Handle<engine::Image> armyUnitIcon;  // configured
    engine::Handle<CardDiceSlot> dice_1_Slot;    // configured
    engine::Handle<CardDiceSlot> dice_2_Slot;    // configured

    void InitCardDiceSlots(GameManager* manager);
    // Affects dice_2_Slot only, so a card that needs a single die has to use dice_1_Slot.
    void DisableCardDiceSlot();
    void EnableCardDiceSlot();
    // Sets the requirement without showing the slot; visibility is switched separately.
    void SetDice_1_Slot(int diceNumber, bool isSpecialSlot) { SetSlot(dice_1_Slot, diceNumber, isSpecialSlot); }
    void SetDice_2_Slot(int diceNumber, bool isSpecialSlot) { SetSlot(dice_2_Slot, diceNumber, isSpecialSlot); }
    void RefreshDiceSlots();
    void SetArmyUnitName(const std::string& name);
    void SetArmyUnitIcon(const std::string& sprite);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Shared by both setters; an empty handle makes the call do nothing.
    static void SetSlot(engine::Handle<CardDiceSlot>& slot, int diceNumber, bool isSpecialSlot);
};

}  // namespace game
