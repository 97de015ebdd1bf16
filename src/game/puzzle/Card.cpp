/*
 * Runs one card place by switching between two objects, the face that lies on the place and a copy
 * that does the flying. InitCard resets the place, Fold flies the copy in and its landing shows
 * the face, and DeFold flies it back. Filled slots are counted by SetHasTaken, while
 * ShowTakenEffect later plays the wiggle and, for a taken card, sends it up and spawns a world
 * card from the pool. SetCardView finds its card by cardIndex, which Fold sets, so Fold comes
 * first. The flights end in tween callbacks that hold handles, because the card may be gone by
 * then.
 */
#include "game/puzzle/Card.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/combat/PoolManager.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/Wiggle.h"
#include "game/puzzle/WorldCard.h"
#include "game/settings/HapticManager.h"

namespace game {

engine::Vec3 Card::GetFoldedCardPosition() const {
    return cardEffectGo ? cardEffectGo->transform().Position() : transform().Position();
}

void Card::DisableCardGo() {
    if (cardGo) cardGo->SetActive(false);
}

// Comparing for equality makes the card taken exactly once: with two slots the first call stops at
// 1, the second reaches 2 and takes it, and a further call would not trace again.
void Card::SetHasTaken() {
    ++filledSlotCounter;
    if (filledSlotCounter != numberOfActiveDiceSlots) return;
    hasTaken = true;
    runtime().trace().Emit("card_taken", {{"card", cardIndex}, {"soldierType", std::string(engine::EnumName(soldierType))}});
}

// Readies the place for the next card and leaves the face hidden until Folded shows it. Without
// clearing flewUp_, a place whose card once flew up would never send another.
void Card::InitCard(GameManager* manager, SoldierType type) {
    filledSlotCounter = 0;
    hasTaken = false;
    isFolded = false;
    flewUp_ = false;
    DisableCardGo();
    if (cardView) cardView->InitCardDiceSlots(manager);
    gameManager = manager;
    poolManager = manager ? manager->GetPoolManager() : nullptr;
    soldierType = type;
}

// `arrived` hangs on the move alone; the turn lasts equally long, so both end together. Without a
// flying copy the face is still hidden, but nothing flies and `arrived` does not run.
void Card::Fly(engine::Vec3 sourcePos, engine::Vec3 targetPos, engine::Vec3 turnTo, void (Card::*arrived)()) {
    DisableCardGo();
    if (!cardEffectGo) return;
    cardEffectGo->SetActive(true);
    engine::Transform& t = cardEffectGo->transform();
    t.SetPosition(sourcePos);
    runtime().tweens().Rotate(t, turnTo, foldDuration);
    engine::Handle<Card> self(this);
    runtime().tweens().Move(t, targetPos, foldDuration).OnComplete([self, arrived] {
        if (self) (self.Get()->*arrived)();
    });
}

void Card::Fold(int index, engine::Vec3 sourcePos, engine::Vec3 targetPos) {
    cardIndex = index;
    Fly(sourcePos, targetPos, {0, 180, 0}, &Card::Folded);
}

void Card::Folded() {
    if (cardGo) cardGo->SetActive(true);
    // Fold left the copy turned by 180 degrees. Putting it back to 0 here means that DeFold, which
    // turns to 0, flies it back without a turn.
    cardEffectGo->transform().SetEulerAngles({0, 0, 0});
    cardEffectGo->SetActive(false);
    isFolded = true;
}

void Card::DeFold(engine::Vec3 sourcePos, engine::Vec3 targetPos) {
    // Cleared at take-off, whereas Folded sets it on landing, so IsFolded() is false during both
    // flights.
    isFolded = false;
    Fly(sourcePos, targetPos, {0, 0, 0}, &Card::DeFolded);
}

void Card::DeFolded() {
    cardEffectGo->SetActive(false);
    if (cardView) cardView->RefreshDiceSlots();
}

void Card::SetCardView(int numberOfDiceSlots, const CardData& cardData, int waveNumber, const SoldierData& soldierData) {
    // Stored ahead of the early returns, because SetHasTaken needs the count even when there is no
    // view or no card for the wave.
    numberOfActiveDiceSlots = numberOfDiceSlots;
    if (!cardView) return;
    if (numberOfDiceSlots == 1) cardView->DisableCardDiceSlot();
    else cardView->EnableCardDiceSlot();
    // With 10 waves, 0 to 9 are valid; for any other the view keeps the name, icon and numbers it
    // had.
    if (waveNumber < 0 || waveNumber >= static_cast<int>(cardData.cards.size())) return;
    const CardData::CardInfo* info = cardData.cards[static_cast<size_t>(waveNumber)].GetCardInfo(cardIndex);
    if (!info) return;
    cardView->SetArmyUnitName(soldierData.GetSoldierName(info->soldierType).value_or(""));
    cardView->SetArmyUnitIcon(soldierData.GetSoldierSprite(info->soldierType).value_or(""));
    // A one-slot card may name its number in either slot (3 and 0, or 0 and 4): the slot shown asks
    // for the one that is there.
    if (info->dice_1_Number == 0 && info->dice_2_Number != 0)
        cardView->SetDice_1_Slot(info->dice_2_Number, info->is_dice_2_special);
    else
        cardView->SetDice_1_Slot(info->dice_1_Number, info->is_dice_1_special);
    cardView->SetDice_2_Slot(info->dice_2_Number, info->is_dice_2_special);
}

void Card::ShowTakenEffect() {
    engine::Handle<Card> self(this);
    Wiggle::Play(runtime().tweens(), transform(), kWiggleStep, [self] {
        // This also runs after a part payment or the first of two slots, when the card only
        // wiggles. If two dice land close together, both wiggles can end with hasTaken set;
        // flewUp_ lets only the first send the card up.
        if (!self || !self->hasTaken || self->flewUp_) return;
        self->flewUp_ = true;
        self->MoveCardToUp();
    });
}

// A clone of the face does the flying, so cardGo itself stays in place, merely hidden, for the
// next Fold.
void Card::MoveCardToUp() {
    if (gameManager && gameManager->GetHapticManager()) gameManager->GetHapticManager()->VibratePeek();
    if (!cardGo) return;
    engine::Runtime& rt = runtime();
    engine::GameObject& copy = rt.Instantiate(*cardGo, &transform());
    copy.transform().SetPosition(cardGo->transform().Position());
    copy.SetActive(true);
    cardGo->SetActive(false);
    rt.tweens().LocalRotate(copy.transform(), {90, 0, 0}, kFlyUpDuration);
    engine::Handle<Card> self(this);
    engine::Handle<engine::GameObject> copyHandle(copy);
    // The lift grows with the row: row 0 ends at local height 0 and row 2 at 2 * 150 = 300. The
    // clone is destroyed on landing even when no pool or card manager is there to give a world
    // card.
    rt.tweens()
        .LocalMove(copy.transform(), {0, static_cast<float>(rowIndex) * kRowLift, 0}, kFlyUpDuration)
        .OnComplete([self, copyHandle] {
            if (!self) return;
            CardManager* cards = self->gameManager ? self->gameManager->GetCardManager() : nullptr;
            ObjectPool* pool = self->poolManager ? self->poolManager->GetWorldCardPool() : nullptr;
            if (pool && cards) {
                engine::GameObject& spawned = pool->Spawn();
                if (WorldCard* worldCard = spawned.GetComponent<WorldCard>())
                    worldCard->InitWorldCard(self->gameManager, cards->GetWorldCardSpawnPoint(self->columnIndex),
                                             self->soldierType);
            }
            if (copyHandle) self->runtime().Destroy(*copyHandle);
        });
}

// The manager pointers are not remapped; InitCard sets them.
void Card::RemapReferences(const engine::CloneMap& map) {
    map.Remap(cardGo);
    map.Remap(cardEffectGo);
    map.Remap(cardView);
}

}  // namespace game
