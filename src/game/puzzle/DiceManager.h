// The dice half of the puzzle turn: the roll and end-turn buttons, the turn's scripted dice placed
// on random free tray positions, the die being dragged, and the end of the turn. One standard roll
// per turn (the roll button); more dice only from the special slot, one special roll per accepted
// die, until the turn's scripted special rolls are used up or the tray is full. The special slot
// is locked for the rest of the turn when the turn has no special rolls, the last one was made,
// the tray is full after one, or no dealt card is left to fill; only the end of the turn unlocks it.
// The turn is in play only while the panel is up and at rest: then the slots take dice and the
// buttons take presses. End turn also waits for the rolled dice to land on the tray (it stands
// where Roll stood, so a double tap on Roll would otherwise end the turn with both dice unused).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/config/DiceData.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DicePositionHolder.h"
#include "game/puzzle/DiceStore.h"

namespace game {

class GameManager;
class SpecialDiceSlot;

class DiceManager : public engine::ComponentOf<DiceManager> {
public:
    static constexpr float kRollButtonDelay = 1.0f;

    DiceManager();
    DiceManager(const DiceManager& o);

    float diceMoveDuration = 0.3f;                        // configured
    engine::Handle<engine::GameObject> cardGroup;         // configured: a dragged die's parent
    engine::Handle<engine::GameObject> spawnPointHolder;  // configured
    engine::Handle<engine::Button> rollButton;            // configured
    engine::Handle<engine::Button> endTurnButton;         // configured
    engine::Handle<engine::GameObject> diceCreationArea;  // configured
    engine::Handle<SpecialDiceSlot> specialDiceSlot;      // configured
    engine::Handle<DiceStore> diceStore;                  // configured
    std::vector<engine::Handle<DicePositionHolder>> dicePositionHolders;  // configured
    GameManager* gameManager = nullptr;
    std::vector<engine::Handle<Dice>> spawnedDices;
    Dice* currentDice = nullptr;
    int rollCounter = 0;

    void Init(GameManager* manager);
    void OnFirstFrame() override;

    float GetDiceMoveDuration() const { return diceMoveDuration; }
    Dice* GetCurrentDice() const { return currentDice; }
    engine::GameObject* GetCardGroup() const { return cardGroup.Get(); }
    void SetCurrentDice(Dice* dice);
    void ClearDiceHolderPosition(int index);
    // A slot has used the die up: it is no longer one of the turn's dice on the tray or in the
    // store, and the slot returns it to its pool (so the end of the turn does not do it twice).
    void ForgetDice(const Dice& dice);

    void DiceRoller();
    void DiceRoller_Special();
    Dice* DiceRollerSavedStore(int diceNumber);
    void DeSpawnAllDices();
    void DisableSpecialDiceSlot();
    void DisableSpecialDiceSlot_2();
    void DisableSpecialDiceRollling(int counter, int currentWaveCounter);
    void RemoveFromSavedDiceStore();
    // False when the store's file could not be written.
    bool SaveDiceStoreSaveData();
    void ClearDiceStoreSaveData();

    void RollDice();
    void EndTurn();
    void EnableRollButton();

    // The panel is up and at rest (or there is no panel): the player's turn. The end of the turn
    // lowers the panel at once, so from then on until the panel is up again no slot takes a die
    // and neither button takes a press.
    bool IsTurnInPlay() const;
    // A die of the turn still flies in to its tray position.
    bool AreDiceFlying() const;
    // The turn's special rolls the 5+ slot may still earn: neither made yet nor owed to a die it
    // has taken.
    int SpecialRollsLeft() const;
    // The 5+ slot has taken a die: one special roll is owed to it until DiceRoller_Special makes it
    // (or the turn ends).
    void OweSpecialRoll() { ++specialRollsOwed_; }
    // A die the 5+ slot has taken still waits for its roll: more dice are on their way.
    bool IsSpecialRollOwed() const { return specialRollsOwed_ > 0; }

    // How many turns have ended: work that a turn started and that is due after it ends (a special
    // roll earned just before End turn) checks it and lets go.
    int GetTurnsEnded() const { return turnsEnded_; }
    // The dice of this turn that still exist (on the tray, on a slot or in the store).
    std::vector<Dice*> SpawnedDices() const;
    bool IsTrayFull() const;
    // "die_dropped" for a drop that a slot took (`card` its card's index, or -1) or that went home.
    void TraceDrop(const Dice& dice, const char* target, int card = -1);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BindMethods();
    const DiceData::DiceWaveInfo* TurnDice() const;
    // Spawns a die of `number` and places it; whether it found a tray position.
    bool SpawnDice(int number);
    bool LocateDice(Dice& dice);
    void Despawn(Dice& dice);
    void TraceRoll(int first, int second, bool special, int placed);
    // The buttons' presses: refused while the turn is not in play, End turn also while dice fly in.
    void PressRoll();
    void PressEndTurn();
    int turnsEnded_ = 0;
    int specialRollsOwed_ = 0;
};

}  // namespace game
