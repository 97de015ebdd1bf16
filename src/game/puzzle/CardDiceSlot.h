// A dice slot of a card. A plain slot shows its number and takes a die of that number or more at
// once (filled); a smaller die is a payment: the number drops by the die's value and the slot waits
// for more. An exact slot shows the die face it wants and takes only that number. Each die taken
// makes the card wiggle; each fill counts towards the card, which is taken when all its slots are
// filled. A filled slot, a slot of a taken card, or any slot once the turn is no longer in play
// (the panel away from its place up) refuses further dice.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Card;
class Dice;
class DiceManager;
class GameManager;

class CardDiceSlot : public engine::ComponentOf<CardDiceSlot> {
public:
    static constexpr float kUseDelay = 0.35f;

    engine::Handle<Card> card;                          // configured
    engine::Handle<engine::GameObject> tickEffect;      // configured
    engine::Handle<engine::Image> diceSlotIcon;         // configured: the drop target
    engine::Handle<engine::Text> diceNumberText;        // configured
    engine::Handle<engine::GameObject> diceNumberImagesParentGo;  // configured
    std::vector<engine::Handle<engine::GameObject>> diceNumberImages;  // configured: entry n - 1 shows n
    engine::Handle<engine::GameObject> highlightEffect;  // configured: lit while a carried die would be taken
    bool isSpecialSlot = false;
    int diceNumber = 1;
    bool isFilled = false;
    GameManager* gameManager = nullptr;

    int GetDiceNumber() const { return diceNumber; }
    void SetDiceNumber(int number) { diceNumber = number; }
    void SetIsSpecialSlot(bool special) { isSpecialSlot = special; }
    bool IsSpecialSlot() const { return isSpecialSlot; }
    bool IsFilled() const { return isFilled; }
    void SetGameManager(GameManager* manager) { gameManager = manager; }
    void InitDiceSlot();
    void SetDiceSlot(bool status) { gameObject().SetActive(status); }
    void RefreshDiceSlot();
    // Whether a die of this number dropped now would be taken (filled or paid).
    bool WouldTake(int number) const;
    // Whether a die of this number would fill the slot (not just pay it down).
    bool WouldFill(int number) const;

    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PutDiceOnSlot();
    void DiceReleaseHelper(Dice& currentDice);
    void TakeDice(Dice& dice);
    // Run by the dice manager, so that a die taken just before its card is hidden (the end of the
    // turn) still goes back to its pool.
    static engine::Sequence DiceSlotSequence(engine::Handle<CardDiceSlot> slot, engine::Handle<Dice> currentDice,
                                             bool filled);
    void UseSlot(engine::Handle<Dice> currentDice, bool filled);
    DiceManager* Manager() const;
};

}  // namespace game
