/*
 * Moves a die from the spawn point to its tray place, along with the finger, and back home or onto
 * a slot. Home is stored relative to the parent, so a die let go after the panel has moved still
 * returns to the right place. Release reads the flags a slot sets when it takes the die, so the
 * slot has to act before the delayed Release runs.
 */
#include "game/puzzle/Dice.h"

#include "engine/core/Runtime.h"
#include "engine/input/Pointer.h"
#include "game/puzzle/DiceManager.h"

namespace game {

Dice::Dice() { BindMethods(); }

Dice::Dice(const Dice& o) : ComponentOf(o), diceNumber(o.diceNumber), diceView(o.diceView) { BindMethods(); }

void Dice::BindMethods() { BindMethod("Release", &Dice::Release); }

void Dice::SetIsStored(bool stored, DiceStore::StoreItem* item) {
    isStored = stored;
    if (stored) {
        storeItem = item;
        return;
    }
    // Only a die that had a store item frees it and is traced; for a tray die just the flag
    // changes.
    if (storeItem) {
        storeItem->isFilled = false;
        runtime().trace().Emit("die_unstored", {{"number", diceNumber}, {"slot", storeItem->slotIndex}});
    }
    storeItem = nullptr;
}

void Dice::ChangeInitialPositionSavedStoredDice(engine::Vec3 newPosition, engine::Transform& parent) {
    initialPosition = parent.InverseTransformPoint(newPosition);
    initialParent = &parent.gameObject();
}

void Dice::InitDice(engine::Vec3 position, engine::Vec3 eulerAngles, DiceManager* manager,
                    engine::GameObject& spawnPointHolder, int location) {
    locationIndex = location;
    // Dice are reused from a pool, so flags left from an earlier use are cleared here.
    isOnSlot = isStored = isAccepted = false;
    engine::Transform& t = transform();
    t.SetPosition(spawnPointHolder.transform().Position());
    t.SetEulerAngles({0, 0, 0});
    const float duration = manager ? manager->GetDiceMoveDuration() : 0;
    // Home in the parent's space: with an unscaled, unrotated parent at (100, 50), a tray position
    // of (130, 70) is kept as (30, 20). Without a parent it stays a world position, as Release
    // expects.
    initialPosition = t.Parent() ? t.Parent()->InverseTransformPoint(position) : position;
    runtime().tweens().Move(t, position, duration);
    initialEulerAngles = eulerAngles;
    runtime().tweens().Rotate(t, eulerAngles, duration);
    diceManager = manager;
    initialParent = t.Parent() ? &t.Parent()->gameObject() : nullptr;
}

void Dice::ReleaseDiceOnNewPosition(engine::RectTransform& parent) {
    transform().SetParent(&parent.transform(), true);
    if (engine::RectTransform* r = gameObject().rect()) r->anchoredPosition = {0, 0};
}

void Dice::Hold() {
    if (isAccepted) return;
    // A die caught while it still flies in stops where the finger has it.
    runtime().tweens().Kill(gameObject());
    if (diceManager) diceManager->SetCurrentDice(this);
    transform().SetEulerAngles({0, 0, 0});
    if (diceManager && diceManager->GetCardGroup()) transform().SetParent(&diceManager->GetCardGroup()->transform(), true);
}

void Dice::Move() {
    if (isAccepted) return;
    const engine::Vec2 p = engine::Pointer::Of(runtime()).Position();
    transform().SetPosition({p.x, p.y, 0});
}

void Dice::Release() {
    // A used-up die dragged again before its slot returns it to the pool stays where the slot put it.
    if (isAccepted && !isOnSlot) return;
    // Going back to the store marks its item filled again. A slot that took the die has already
    // cleared isStored, so this does not refill the item.
    if (isStored && storeItem) storeItem->isFilled = true;
    if (isOnSlot) {
        // Cleared once used: a later Release of the same accepted die then stops at the first
        // check.
        isOnSlot = false;
        if (initialParent) transform().SetParent(&initialParent->transform(), true);
        return;
    }
    if (diceManager) {
        if (diceManager->GetCurrentDice() == this) diceManager->SetCurrentDice(nullptr);
        diceManager->TraceDrop(*this, "none");
    }
    if (initialParent) {
        transform().SetParent(&initialParent->transform(), true);
        transform().SetLocalPosition(initialPosition);
    } else {
        transform().SetPosition(initialPosition);
    }
    transform().SetEulerAngles(initialEulerAngles);
}

}  // namespace game
