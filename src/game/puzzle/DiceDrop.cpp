#include "game/puzzle/DiceDrop.h"

#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Pointer.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceManager.h"

namespace game {

bool DiceDrop::ReleasedOver(engine::Runtime& runtime, const engine::Image* icon) {
    const engine::Pointer& pointer = engine::Pointer::Of(runtime);
    if (!icon || !pointer.ReleasedThisFrame()) return false;
    for (const auto& hit : engine::EventSystem::Of(runtime).RaycastAll(pointer.Position()))
        if (hit.gameObject && hit.gameObject->GetComponent<engine::Image>() == icon) return true;
    return false;
}

void DiceDrop::Take(Dice& dice, engine::GameObject& slot, DiceManager& diceManager) {
    if (engine::RectTransform* r = slot.rect()) dice.ReleaseDiceOnNewPosition(*r);
    dice.SetIsOnSlot(true);
    dice.SetIsStored(false, nullptr);
    dice.SetIsAccepted(true);
    diceManager.ClearDiceHolderPosition(dice.GetLocationIndex());
    diceManager.SetCurrentDice(nullptr);
    diceManager.ForgetDice(dice);
}

void DiceDrop::Highlight(const engine::Handle<engine::GameObject>& highlight, bool wouldTake) {
    if (highlight && highlight->ActiveSelf() != wouldTake) highlight->SetActive(wouldTake);
}

}  // namespace game
