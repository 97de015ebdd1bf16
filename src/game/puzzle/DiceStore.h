// The store slots of the puzzle panel, where a die can be parked for a later turn, and the saving
// of what they hold.
//
// A die let go over an empty slot's icon stays there (a filled slot refuses it, and so does every
// slot from the end of the turn until the panel is up again: the die snaps home on its own
// release); it survives the end of the turn and can be dragged out again in a later turn, onto a
// card slot, the special slot, another store slot, or nowhere (it goes back to its slot). Pressing
// on a stored die marks its slot empty until the die's release fills it again; a press that never
// became a drag (a tap) fills it again on its own release.
//
// At the checkpoint every filled slot's die is written to the dice store file (which is the mirror
// of the saver's list, so it is rewritten even when no slot is filled); when the panel comes up the
// records of emptied slots are dropped; at victory the file is deleted. Placing or taking a die
// writes nothing. 0.2 s after the store's first frame a continued battle's dice are put back into
// the slots their lines name; a line that cannot be read, names no slot of the store or a slot
// already filled by an earlier line is skipped with a message on stderr (the file is kept).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace engine {
class EventSystem;
}

namespace game {

class Dice;
class DiceManager;
class DiceStoreSaver;
class GameManager;

class DiceStore : public engine::ComponentOf<DiceStore> {
public:
    static constexpr float kRestoreDelay = 0.2f;

    struct StoreItem {
        bool isFilled = false;
        int slotIndex = 0;                             // configured: equal to the item's index in the list
        engine::Handle<engine::Image> diceSlotIcon;    // configured: the drop target; its parent holds the die
        Dice* storedDice = nullptr;                    // the die last put into the slot
    };

    DiceStore();
    DiceStore(const DiceStore& o);

    engine::Handle<DiceStoreSaver> diceStoreSaver;  // configured
    std::vector<StoreItem> diceSlotItems;          // configured
    // Lit on an empty slot while a die is carried (one per slot, or none).
    std::vector<engine::Handle<engine::GameObject>> slotHighlights;  // configured
    engine::EventSystem* eventSystem = nullptr;
    GameManager* gameManager = nullptr;

    void SetGameManager(GameManager* manager) { gameManager = manager; }
    // False when the file could not be written.
    bool SaveDiceStore();
    void RemoveFromDiceStoreSaveData();
    void ClearDiceStoreSaveData();
    // Deletes the file and empties the saver's list: a saved battle that cannot be continued.
    void ForgetSavedDice();

    // Puts the die into the slot, unless there is no die or the slot is filled. With `isSaveActive`
    // the die's record is also written to the file.
    void PutDiceOnSlot(StoreItem& storeItem, Dice* currentDice, bool isSaveActive);
    // Puts a continued battle's stored dice back into their slots.
    void CreateSavedDices();

    // The slot that holds the die now, or null.
    const StoreItem* SlotOf(const Dice& dice) const;

    void OnFirstFrame() override;
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BindMethods();
    DiceManager* Manager() const;
    // The press on a stored die: its slot counts as empty while the die is carried. True when the
    // press was on one.
    bool PressTest();
    void DropTest();
    bool Holds(const StoreItem& item) const;
    // The slot whose die was pressed last, until the release.
    StoreItem* pressedItem_ = nullptr;
};

}  // namespace game
