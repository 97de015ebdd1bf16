// The store slots of the puzzle panel, where a die can be parked for a later turn, and the saving
// of what they hold: at the checkpoint every filled slot's die is written to the dice store file
// (which is the mirror of the saver's list, so it is rewritten even when no slot is filled); when
// the panel comes up the records of emptied slots are dropped; at victory the file is deleted.
// (The slots themselves, dropping dice into them and restoring them in a continued battle come
// with the store; until then the panel has none.)
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace game {

class Dice;
class DiceStoreSaver;
class GameManager;

class DiceStore : public engine::ComponentOf<DiceStore> {
public:
    struct StoreItem {
        bool isFilled = false;
        int slotIndex = 0;
        engine::Handle<engine::Image> diceSlotIcon;
        Dice* storedDice = nullptr;
    };

    engine::Handle<DiceStoreSaver> diceStoreSaver;  // configured
    std::vector<StoreItem> diceSlotItems;          // configured
    GameManager* gameManager = nullptr;

    void SetGameManager(GameManager* manager) { gameManager = manager; }
    // False when the file could not be written.
    bool SaveDiceStore();
    void RemoveFromDiceStoreSaveData();
    void ClearDiceStoreSaveData();
    // Deletes the file and empties the saver's list: a saved battle that cannot be continued.
    void ForgetSavedDice();

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
