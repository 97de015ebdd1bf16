// The "5+" slot of the puzzle panel: it trades a high die for two more. A die of at least
// `diceNumber` dropped on it is used up, and once the slot's short wiggle has played (0.95 s after
// the drop) the dice manager makes one special roll. It takes a die only while the turn is in play
// and a special roll is left that no die it took is still owed; it lights up only for such a die.
// The slot can be locked for the rest of a turn; the end of the turn unlocks it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Dice;
class DiceManager;
class GameManager;

class SpecialDiceSlot : public engine::ComponentOf<SpecialDiceSlot> {
public:
    static constexpr float kUseDelay = 0.35f;
    static constexpr float kWiggleStep = 0.15f;

    engine::Handle<engine::GameObject> slotBackground;   // configured
    engine::Handle<engine::GameObject> tickEffect;       // configured
    engine::Handle<engine::GameObject> lockedEffect;     // configured
    engine::Handle<engine::Image> diceSlotIcon;          // configured
    engine::Handle<engine::Text> diceNumberText;         // configured
    engine::Handle<engine::GameObject> highlightEffect;  // configured: lit while a carried die would be taken
    int diceNumber = 5;                                  // configured (the label is written for 5)
    bool isDisabled = false;
    GameManager* gameManager = nullptr;

    void SetGameManager(GameManager* manager) { gameManager = manager; }
    void SetDiceNumberText();
    void DisableDiceSlot();
    void RefreshDiceSlot();
    bool IsDisabled() const { return isDisabled; }
    bool WouldTake(int number) const;

    void OnFirstFrame() override;
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PutDiceOnSlot();
    // `turn`: the dice manager's count of ended turns at the drop.
    engine::Sequence DiceSlotSequence(engine::Handle<Dice> currentDice, int turn);
    DiceManager* Manager() const;
};

}  // namespace game
