#include "game/puzzle/DiceStore.h"

#include "engine/scene/CloneMap.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/puzzle/Dice.h"

namespace game {

void DiceStore::RemapReferences(const engine::CloneMap& map) {
    map.Remap(diceStoreSaver);
    for (StoreItem& item : diceSlotItems) map.Remap(item.diceSlotIcon);
}

bool DiceStore::SaveDiceStore() {
    DiceStoreSaver* saver = diceStoreSaver.Get();
    if (!saver) return true;
    for (const StoreItem& item : diceSlotItems)
        if (item.isFilled && item.storedDice) saver->AddToDiceStoreDataList(item.storedDice->GetDiceNumber(), item.slotIndex);
    return saver->SaveDiceStoreData();
}

void DiceStore::RemoveFromDiceStoreSaveData() {
    if (DiceStoreSaver* saver = diceStoreSaver.Get())
        for (const StoreItem& item : diceSlotItems)
            if (!item.isFilled) saver->RemoveFromDiceStoreDataList(item.slotIndex);
}

void DiceStore::ClearDiceStoreSaveData() {
    if (DiceStoreSaver* saver = diceStoreSaver.Get()) saver->DeleteSaveFile();
}

void DiceStore::ForgetSavedDice() {
    if (DiceStoreSaver* saver = diceStoreSaver.Get()) {
        saver->DeleteSaveFile();
        saver->ClearSavedDiceStoreData();
    }
}

}  // namespace game
