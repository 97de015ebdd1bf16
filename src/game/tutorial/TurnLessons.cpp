// The tutorial's reading of a puzzle turn at rest, and the rules of its lessons.
#include "game/tutorial/TurnLessons.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/battle/GameManager.h"
#include "game/puzzle/Card.h"
#include "game/puzzle/CardDiceSlot.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/DiceStore.h"
#include "game/puzzle/SpecialDiceSlot.h"

namespace game {
namespace {
// An object under a switched-off parent counts as hidden, even if it is active itself.
bool InView(const engine::GameObject& o) { return o.ActiveInHierarchy(); }

// The open slots of the cards dealt this turn.
std::vector<const CardDiceSlot*> OpenCardSlots(const CardManager& cards) {
    // Either slot of a card may be absent, hidden or filled, so a card adds zero, one or two
    // entries.
    std::vector<const CardDiceSlot*> out;
    for (const Card* card : cards.Cards()) {
        if (!card->IsCardGoActive() || card->HasTaken() || !card->cardView) continue;
        for (const CardDiceSlot* slot : {card->cardView->dice_1_Slot.Get(), card->cardView->dice_2_Slot.Get()})
            if (slot && InView(slot->gameObject()) && !slot->IsFilled()) out.push_back(slot);
    }
    return out;
}
}  // namespace

// Gives no reading while a die flies or is carried, a special roll is owed or cards are being
// dealt, since the counts could change right after they were taken.
std::optional<TurnLessons::Turn> TurnLessons::Read(const GameManager& hub) {
    const DiceManager* dice = hub.GetDiceManager();
    const CardManager* cards = hub.GetCardManager();
    if (!dice || !cards) return std::nullopt;
    if (!dice->IsTurnInPlay() || dice->AreDiceFlying() || dice->GetCurrentDice() || dice->IsSpecialRollOwed() ||
        cards->IsDealing())
        return std::nullopt;
    Turn turn;
    // Whether the dice were rolled is read from the end turn button being visible.
    turn.rolled = dice->endTurnButton && InView(dice->endTurnButton->gameObject());
    const std::vector<const CardDiceSlot*> slots = OpenCardSlots(*cards);
    turn.exactSlotDealt = std::any_of(slots.begin(), slots.end(), [](const auto* s) { return s->IsSpecialSlot(); });
    const SpecialDiceSlot* special = dice->specialDiceSlot.Get();
    // Tested apart from WouldTake, so a hidden slot takes no die in this reading. It also guards
    // the pointer where the dice are read below.
    const bool specialShown = special && InView(special->gameObject());
    for (const Dice* d : dice->SpawnedDices()) {
        // Accepted and hidden dice can still be in the spawned list, but the player can no longer
        // use them.
        if (d->IsAccepted() || !InView(d->gameObject())) continue;
        Die die;
        die.number = d->GetDiceNumber();
        die.stored = d->IsStored();
        die.cardSlotTakes =
            std::any_of(slots.begin(), slots.end(), [&](const auto* s) { return s->WouldTake(die.number); });
        die.specialSlotTakes = specialShown && special->WouldTake(die.number);
        turn.dice.push_back(die);
    }
    if (const DiceStore* store = dice->diceStore.Get())
        for (const DiceStore::StoreItem& item : store->diceSlotItems)
            if (!item.isFilled && item.diceSlotIcon && InView(item.diceSlotIcon->gameObject())) ++turn.freeStoreSlots;
    return turn;
}

// Judges by the reading alone, so the same turn gives the same answer.
bool TurnLessons::Fits(Lesson lesson, const Turn& turn) {
    const auto any = [&](auto pred) { return std::any_of(turn.dice.begin(), turn.dice.end(), pred); };
    switch (lesson) {
        case Lesson::ExactSlot:
            return turn.exactSlotDealt;
        case Lesson::Store:
            // With one free store slot, an unstored 2 that no slot takes fits; with none free, it
            // does not.
            return turn.freeStoreSlots > 0 &&
                   any([](const Die& d) { return !d.stored && !d.cardSlotTakes && !d.specialSlotTakes; });
        case Lesson::SpecialSlot:
            // The 5 is fixed here, apart from the slot's configured number: a 4 does not fit even
            // if the slot would take it.
            return any([](const Die& d) { return !d.stored && d.number >= 5 && d.specialSlotTakes; });
        case Lesson::EndTurn:
            // Stored dice count here too: a stored 3 that an open card slot takes keeps the turn
            // from fitting. A rolled turn with no dice left fits.
            return turn.rolled && !any([](const Die& d) { return d.cardSlotTakes || d.specialSlotTakes; });
    }
    return false;
}

}  // namespace game
