/*
 * Takes a high enough die from the player and turns it into one special roll after a short delay.
 * WouldTake is the single test behind both the highlight and the drop. An accepted die is recorded
 * as an owed roll at once, then a sequence returns it to its pool, shows the tick, plays the
 * wiggle and asks the dice manager for the roll.
 */
#include "game/puzzle/SpecialDiceSlot.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/combat/PoolManager.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceDrop.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/Wiggle.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

DiceManager* SpecialDiceSlot::Manager() const { return gameManager ? gameManager->GetDiceManager() : nullptr; }

void SpecialDiceSlot::SetDiceNumberText() {
    if (diceNumberText) diceNumberText->text = "5+";
}

void SpecialDiceSlot::DisableDiceSlot() {
    isDisabled = true;
    if (lockedEffect) lockedEffect->SetActive(true);
}

void SpecialDiceSlot::RefreshDiceSlot() {
    isDisabled = false;
    if (tickEffect) tickEffect->SetActive(false);
    if (lockedEffect) lockedEffect->SetActive(false);
}

// With diceNumber at 5, a 5 passes and a 4 does not. Owed rolls are already subtracted from those
// left, so when one roll remains, a second die is refused while the first still waits for its
// roll.
bool SpecialDiceSlot::WouldTake(int number) const {
    const DiceManager* manager = Manager();
    return !isDisabled && number >= diceNumber && manager && manager->IsTurnInPlay() && manager->SpecialRollsLeft() > 0;
}

void SpecialDiceSlot::OnFirstFrame() {
    if (tickEffect) tickEffect->SetActive(false);
}

void SpecialDiceSlot::OnUpdate() {
    DiceManager* manager = Manager();
    const Dice* carried = manager ? manager->GetCurrentDice() : nullptr;
    DiceDrop::Highlight(highlightEffect, carried && WouldTake(carried->GetDiceNumber()));
    if (isDisabled || !DiceDrop::ReleasedOver(runtime(), diceSlotIcon.Get())) return;
    PutDiceOnSlot();
    if (TutorialManager* t = gameManager ? gameManager->GetTutorialManager() : nullptr) t->FinishFirstPhase();
}

void SpecialDiceSlot::PutDiceOnSlot() {
    DiceManager* manager = Manager();
    Dice* d = manager ? manager->GetCurrentDice() : nullptr;
    if (!d || !WouldTake(d->GetDiceNumber())) return;
    manager->TraceDrop(*d, "special_slot");
    DiceDrop::Take(*d, gameObject(), *manager);
    // Counted before the sequence starts, so the roll is reserved during the whole delay. The turn
    // count is passed along as it stands at the drop.
    manager->OweSpecialRoll();
    StartSequence(DiceSlotSequence(engine::Handle<Dice>(d), manager->GetTurnsEnded()));
    // gameManager needs no null check here: Manager() gave a manager above, which it can do only
    // through gameManager.
    if (AudioManager* a = gameManager->GetAudioManager()) a->Play_SoundFx(SoundType::DICESLOT);
    if (HapticManager* h = gameManager->GetHapticManager()) h->VibratePop();
}

engine::Sequence SpecialDiceSlot::DiceSlotSequence(engine::Handle<Dice> currentDice, int turn) {
    co_await engine::Wait(kUseDelay);
    // The die may have gone during the wait, so its handle is tested again before its number is
    // used to pick the pool.
    if (currentDice && gameManager && gameManager->GetPoolManager())
        if (ObjectPool* pool = gameManager->GetPoolManager()->GetDicePool(currentDice->GetDiceNumber()))
            pool->DeSpawn(currentDice->gameObject());
    if (tickEffect) tickEffect->SetActive(true);
    engine::Handle<SpecialDiceSlot> self(this);
    // The dice are earned for the turn of the drop: when that turn has ended meanwhile, there is
    // no roll (the next turn's rolls are its own).
    auto roll = [self, turn] {
        if (!self) return;
        DiceManager* manager = self->Manager();
        // A die dropped when 3 turns had ended rolls only while the count is still 3; if End turn
        // has made it 4, just the tick is hidden.
        if (manager && manager->GetTurnsEnded() == turn) manager->DiceRoller_Special();
        if (self->tickEffect) self->tickEffect->SetActive(false);
    };
    // Without a background there is no wiggle to call roll at its end, so it is called directly;
    // otherwise the roll would stay owed and the tick would stay on.
    if (slotBackground) Wiggle::Play(runtime().tweens(), slotBackground->transform(), kWiggleStep, roll);
    else roll();
}

void SpecialDiceSlot::RemapReferences(const engine::CloneMap& map) {
    map.Remap(slotBackground);
    map.Remap(tickEffect);
    map.Remap(lockedEffect);
    map.Remap(diceSlotIcon);
    map.Remap(diceNumberText);
    map.Remap(highlightEffect);
}

}  // namespace game
