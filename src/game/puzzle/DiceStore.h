// The store slots of the puzzle panel, where a die can be parked for a later turn, and the saving
// of what they hold at the checkpoint. (The slots themselves come with the store; until then the
// panel has none, and the calls below find nothing to do.)
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace game {

class Dice;
class GameManager;

class DiceStore : public engine::ComponentOf<DiceStore> {
public:
    struct StoreItem {
        bool isFilled = false;
        int slotIndex = 0;
        engine::Handle<engine::Image> diceSlotIcon;
        Dice* storedDice = nullptr;
    };

    std::vector<StoreItem> diceSlotItems;  // configured
    GameManager* gameManager = nullptr;

    void SetGameManager(GameManager* manager) { gameManager = manager; }
    void SaveDiceStore() {}
    void RemoveFromDiceStoreSaveData() {}
    void ClearDiceStoreSaveData() {}
};

}  // namespace game
