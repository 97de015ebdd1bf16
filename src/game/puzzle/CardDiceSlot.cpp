/*
 * Lets a carried die be dropped on one slot of a card and works out what it pays. OnUpdate watches
 * for a release over the icon and hands it to PutDiceOnSlot, with WouldTake deciding both the
 * highlight and the drop. A special slot needs its exact number, while a plain one can be paid off
 * by several dice, diceNumber shrinking with each. The state changes at once, but returning the
 * die to its pool, the tick and the card's wiggle wait in a sequence run by the DiceManager. Set
 * diceNumber and isSpecialSlot before InitDiceSlot, which draws the slot from them.
 */
#include "game/puzzle/CardDiceSlot.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/combat/PoolManager.h"
#include "game/puzzle/Card.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceDrop.h"
#include "game/puzzle/DiceManager.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

DiceManager* CardDiceSlot::Manager() const { return gameManager ? gameManager->GetDiceManager() : nullptr; }

void CardDiceSlot::InitDiceSlot() {
    isFilled = false;
    if (isSpecialSlot) {
        for (auto& image : diceNumberImages)
            if (image) image->SetActive(false);
        if (diceNumberText) diceNumberText->gameObject().SetActive(false);
        if (diceNumberImagesParentGo) diceNumberImagesParentGo->SetActive(true);
        // Image 0 stands for number 1, so a 4 lights index 3. A number of 0, or one above the
        // image count, leaves them all dark.
        if (diceNumber >= 1 && diceNumber <= static_cast<int>(diceNumberImages.size()) &&
            diceNumberImages[static_cast<size_t>(diceNumber - 1)])
            diceNumberImages[static_cast<size_t>(diceNumber - 1)]->SetActive(true);
    } else {
        if (diceNumberImagesParentGo) diceNumberImagesParentGo->SetActive(false);
        if (diceNumberText) {
            diceNumberText->gameObject().SetActive(true);
            diceNumberText->text = std::to_string(diceNumber);
        }
    }
    if (tickEffect) tickEffect->SetActive(false);
}

// isFilled and diceNumber keep their values here; InitDiceSlot is what reopens the slot.
void CardDiceSlot::RefreshDiceSlot() {
    isSpecialSlot = false;
    if (tickEffect) tickEffect->SetActive(false);
}

// A plain slot takes any number, since a low die counts as part payment. The turn is checked only
// if there is a DiceManager.
bool CardDiceSlot::WouldTake(int number) const {
    if (isFilled || !card || card->HasTaken()) return false;
    if (const DiceManager* manager = Manager(); manager && !manager->IsTurnInPlay()) return false;
    return isSpecialSlot ? number == diceNumber : true;
}

// A plain slot asking for 5 would take a 3 without being filled by it; a 5 or 6 fills it.
bool CardDiceSlot::WouldFill(int number) const {
    return WouldTake(number) && (isSpecialSlot ? number == diceNumber : number >= diceNumber);
}

void CardDiceSlot::OnUpdate() {
    DiceManager* manager = Manager();
    const Dice* carried = manager ? manager->GetCurrentDice() : nullptr;
    // Called every update, also with no die carried, so that the highlight goes out again. It
    // lights for dice that only pay a part, too.
    DiceDrop::Highlight(highlightEffect, carried && WouldTake(carried->GetDiceNumber()));
    if (DiceDrop::ReleasedOver(runtime(), diceSlotIcon.Get())) PutDiceOnSlot();
}

void CardDiceSlot::PutDiceOnSlot() {
    DiceManager* manager = Manager();
    Dice* d = manager ? manager->GetCurrentDice() : nullptr;
    // A refused die is left untouched: nothing is traced, taken or spent.
    if (!d || !WouldTake(d->GetDiceNumber())) return;
    manager->TraceDrop(*d, "card_slot", card ? card->cardIndex : -1);
    if (isSpecialSlot) {
        DiceReleaseHelper(*d);
        return;
    }
    // Overpaying is allowed and the surplus is lost: a 5 on a slot asking for 3 simply fills it.
    if (d->GetDiceNumber() >= diceNumber) {
        DiceReleaseHelper(*d);
        if (TutorialManager* t = gameManager->GetTutorialManager()) {
            t->ShowCardFilledMessage();
            t->EnableSpecialSlot();
        }
        return;
    }
    // A payment: the slot asks for what is still missing.
    diceNumber -= d->GetDiceNumber();
    // Only dice below diceNumber get this far, so what remains is at least 1: a 4 on a slot asking
    // for 6 leaves 2, which the next die of 2 or more fills.
    if (diceNumberText) diceNumberText->text = std::to_string(diceNumber);
    TakeDice(*d);
    UseSlot(engine::Handle<Dice>(d), false);
}

// The slot is marked and counted before the delayed sequence starts. A second die dropped during
// the delay is therefore refused, and the card already knows it is taken when its wiggle ends.
void CardDiceSlot::DiceReleaseHelper(Dice& currentDice) {
    isFilled = true;
    if (card) card->SetHasTaken();
    TakeDice(currentDice);
    if (DiceManager* manager = Manager()) manager->DisableSpecialDiceSlot();
    UseSlot(engine::Handle<Dice>(currentDice), true);
}

void CardDiceSlot::TakeDice(Dice& dice) {
    DiceManager* manager = Manager();
    if (!manager) return;
    DiceDrop::Take(dice, gameObject(), *manager);
    // gameManager needs no check of its own: Manager() reaches the DiceManager through it, so a
    // manager found above proves it is set.
    if (AudioManager* a = gameManager->GetAudioManager()) a->Play_SoundFx(SoundType::DICESLOT);
    if (HapticManager* h = gameManager->GetHapticManager()) h->VibratePop();
}

void CardDiceSlot::UseSlot(engine::Handle<Dice> currentDice, bool filled) {
    if (DiceManager* manager = Manager())
        manager->StartSequence(DiceSlotSequence(engine::Handle<CardDiceSlot>(this), currentDice, filled));
}

// The slot and the die may both be gone when the wait ends, so the sequence holds handles and
// tests them afterwards. A lost slot ends it; a lost die only skips the return to the pool, which
// is picked by the die's number.
engine::Sequence CardDiceSlot::DiceSlotSequence(engine::Handle<CardDiceSlot> slot, engine::Handle<Dice> currentDice,
                                                bool filled) {
    co_await engine::Wait(kUseDelay);
    if (!slot) co_return;
    if (currentDice && slot->gameManager && slot->gameManager->GetPoolManager())
        if (ObjectPool* pool = slot->gameManager->GetPoolManager()->GetDicePool(currentDice->GetDiceNumber()))
            pool->DeSpawn(currentDice->gameObject());
    if (filled && slot->tickEffect) slot->tickEffect->SetActive(true);
    // Played for part payments as well; the card itself decides by hasTaken whether to fly up
    // after the wiggle.
    if (slot->card) slot->card->ShowTakenEffect();
}

void CardDiceSlot::RemapReferences(const engine::CloneMap& map) {
    map.Remap(card);
    map.Remap(tickEffect);
    map.Remap(diceSlotIcon);
    map.Remap(diceNumberText);
    map.Remap(diceNumberImagesParentGo);
    for (auto& i : diceNumberImages) map.Remap(i);
    map.Remap(highlightEffect);
}

}  // namespace game
