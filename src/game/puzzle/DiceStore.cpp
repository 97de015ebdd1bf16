/*
 * Polls the pointer each frame and moves dice in and out of the store's slots. A press on a held
 * die marks its slot empty, and a later release either fills that slot again or hands the carried
 * die to a slot through PutDiceOnSlot, which the restore of saved dice uses as well. Slots are
 * known by the address of their StoreItem, which the die and the pressed-slot pointer both keep,
 * so the slot list must not grow, shrink or be reassigned while dice are stored. Saving reads the
 * same fill flags that presses and drops change.
 */
#include "game/puzzle/DiceStore.h"

#include <iostream>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Pointer.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceDrop.h"
#include "game/puzzle/DiceManager.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

// Both constructors bind the delayed method, because Invoke in OnFirstFrame finds it by its name;
// the two strings must stay equal.
DiceStore::DiceStore() { BindMethods(); }

// A copy takes over the configured slots but none of the dice: a copied storedDice would point at
// a die that belongs to the source store. The manager, the event system and the pressed slot are
// not copied either and start as null.
DiceStore::DiceStore(const DiceStore& o)
    : ComponentOf(o), diceStoreSaver(o.diceStoreSaver), diceSlotItems(o.diceSlotItems), slotHighlights(o.slotHighlights) {
    for (StoreItem& item : diceSlotItems) {
        item.isFilled = false;
        item.storedDice = nullptr;
    }
    BindMethods();
}

void DiceStore::BindMethods() { BindMethod("CreateSavedDices", &DiceStore::CreateSavedDices); }

void DiceStore::RemapReferences(const engine::CloneMap& map) {
    map.Remap(diceStoreSaver);
    for (StoreItem& item : diceSlotItems) map.Remap(item.diceSlotIcon);
    for (auto& h : slotHighlights) map.Remap(h);
}

DiceManager* DiceStore::Manager() const { return gameManager ? gameManager->GetDiceManager() : nullptr; }

// storedDice is not reset when a die leaves, so the pointer alone proves nothing; the die must
// also name this slot. After a move from slot 0 to slot 2 both items point to the die, but its
// storeItem is slot 2, so slot 0 no longer holds it.
bool DiceStore::Holds(const StoreItem& item) const {
    return item.storedDice && item.storedDice->IsStored() && item.storedDice->storeItem == &item;
}

const DiceStore::StoreItem* DiceStore::SlotOf(const Dice& dice) const {
    for (const StoreItem& item : diceSlotItems)
        if (item.storedDice == &dice && Holds(item)) return &item;
    return nullptr;
}

void DiceStore::OnFirstFrame() {
    eventSystem = &engine::EventSystem::Of(runtime());
    Invoke("CreateSavedDices", kRestoreDelay);
}

void DiceStore::OnUpdate() {
    DiceManager* manager = Manager();
    const bool carrying = manager && manager->GetCurrentDice() && manager->IsTurnInPlay();
    // Stops at the shorter list, so a store with fewer highlights than slots, or none, works too.
    for (size_t i = 0; i < diceSlotItems.size() && i < slotHighlights.size(); ++i)
        DiceDrop::Highlight(slotHighlights[i], carrying && !diceSlotItems[i].isFilled);
    if (PressTest()) return;
    DropTest();
}

bool DiceStore::PressTest() {
    const engine::Pointer& pointer = engine::Pointer::Of(runtime());
    if (!eventSystem || !pointer.PressedThisFrame()) return false;
    // Goes through everything under the pointer, not just the topmost hit, so an object lying over
    // the die does not hide it. The first hit that is a held die's picture wins.
    for (const auto& hit : eventSystem->RaycastAll(pointer.Position())) {
        const engine::Image* image = hit.gameObject ? hit.gameObject->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        for (StoreItem& item : diceSlotItems) {
            // Only the die the slot holds now: a die that left the slot (and may be back on the tray
            // from its pool) says nothing about the slot.
            if (!Holds(item) || item.storedDice->GetDiceImageIcon() != image) continue;
            // PutDiceOnSlot refuses a filled slot, so without this the die could not be dropped
            // back where it came from. The slot is remembered so that a tap can undo the change.
            item.isFilled = false;
            pressedItem_ = &item;
            return true;
        }
    }
    return false;
}

void DiceStore::DropTest() {
    if (!engine::Pointer::Of(runtime()).ReleasedThisFrame()) return;
    DiceManager* manager = Manager();
    // A tap on a parked die: nothing carries it, and no release of the die will fill its slot again.
    if (StoreItem* pressed = std::exchange(pressedItem_, nullptr)) {
        if (Holds(*pressed) && (!manager || manager->GetCurrentDice() != pressed->storedDice)) pressed->isFilled = true;
    }
    // Once the turn has ended the store takes nothing: the die goes home on its own release.
    if (manager && !manager->IsTurnInPlay()) return;
    for (StoreItem& item : diceSlotItems) {
        if (!DiceDrop::ReleasedOver(runtime(), item.diceSlotIcon.Get())) continue;
        // Must be read before the drop: PutDiceOnSlot sets the manager's current die to null when
        // it succeeds.
        Dice* carried = manager ? manager->GetCurrentDice() : nullptr;
        PutDiceOnSlot(item, carried, false);
        // PutDiceOnSlot reports no result, so success is read from the slot afterwards. A refused
        // die leaves the slot with its former die, and nothing is traced.
        if (carried && item.storedDice == carried && Holds(item)) {
            runtime().trace().Emit("die_dropped", {{"number", carried->GetDiceNumber()}, {"target", "store"}});
            runtime().trace().Emit("die_stored", {{"number", carried->GetDiceNumber()}, {"slot", item.slotIndex}});
            if (TutorialManager* t = gameManager ? gameManager->GetTutorialManager() : nullptr) t->DieStored();
        }
        if (AudioManager::Instance) AudioManager::Instance->Play_SoundFx(SoundType::DICESLOT);
        if (HapticManager::Instance) HapticManager::Instance->VibratePop();
        // One release is handled by one slot at most, even if icons overlap; the first in the list
        // wins.
        return;
    }
}

void DiceStore::PutDiceOnSlot(StoreItem& storeItem, Dice* currentDice, bool isSaveActive) {
    // A die let go over a filled slot is refused: its own release snaps it home.
    if (!currentDice || storeItem.isFilled || !storeItem.diceSlotIcon) return;
    // The die is placed on the icon's parent, not on the icon. If that parent or its rect is
    // missing the method leaves here, before the die or the slot has been changed.
    engine::Transform* place = storeItem.diceSlotIcon->transform().Parent();
    engine::RectTransform* placeRect = place ? place->gameObject().rect() : nullptr;
    if (!placeRect) return;
    // The die's own manager goes first; the store's is the fallback for a die that has none.
    DiceManager* manager = currentDice->diceManager ? currentDice->diceManager : Manager();
    storeItem.storedDice = currentDice;
    currentDice->ReleaseDiceOnNewPosition(*placeRect);
    currentDice->SetIsOnSlot(true);
    // Out of the slot it was in (which is emptied), then into this one.
    if (currentDice->storeItem != &storeItem) currentDice->SetIsStored(false, nullptr);
    currentDice->SetIsStored(true, &storeItem);
    currentDice->ChangeInitialPositionSavedStoredDice(storeItem.diceSlotIcon->transform().Position(), *place);
    currentDice->ChangeInitialEulerAnglesSavedStoredDice({0, 0, 0});
    if (manager) {
        // Needs the die's old tray index, so it has to run before locationIndex becomes -1 below.
        manager->ClearDiceHolderPosition(currentDice->GetLocationIndex());
        manager->SetCurrentDice(nullptr);
    }
    // A die in the store has no tray position any more: the tray place it came from may take
    // another die, which a later use of this one must not set free.
    currentDice->locationIndex = -1;
    storeItem.isFilled = true;
    if (isSaveActive)
        if (DiceStoreSaver* saver = diceStoreSaver.Get()) {
            saver->AddToDiceStoreDataList(currentDice->GetDiceNumber(), storeItem.slotIndex);
            saver->SaveDiceStoreData();
        }
}

// Handles each line on its own: a bad one is reported and the rest are still restored. Without a
// saver, a manager or loaded lines it ends with no trace, whereas a loaded but empty list gives a
// trace with no dice.
void DiceStore::CreateSavedDices() {
    DiceStoreSaver* saver = diceStoreSaver.Get();
    DiceManager* manager = Manager();
    if (!saver || !manager) return;
    const auto lines = saver->LoadDiceStoreData();
    if (!lines) return;
    const std::string file = saver->SaveFilePath();
    auto skip = [&file](int lineNumber, const std::string& why) {
        std::cerr << "kingsroll: " << file << ":" << lineNumber << ": " << why << "; skipped (the file is kept as it is)\n";
    };
    engine::Trace::Fields restored = engine::Trace::Fields::array();
    for (size_t i = 0; i < lines->size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const auto record = DiceStoreSaver::DiceStoreData::CreateFromJSON((*lines)[i], lineNumber);
        if (!record) {
            skip(lineNumber, "not a stored die");
            continue;
        }
        const int count = static_cast<int>(diceSlotItems.size());
        // Has to come before the cast to size_t, which would turn -1 into a huge index. With 3
        // slots the records 0 to 2 pass, and 3 is skipped.
        if (record->slotIndex < 0 || record->slotIndex >= count) {
            skip(lineNumber, "slot " + std::to_string(record->slotIndex) + " is not one of the store's " +
                                 std::to_string(count) + " slots");
            continue;
        }
        StoreItem& item = diceSlotItems[static_cast<size_t>(record->slotIndex)];
        // Checked before a die is asked for, so a second record for the same slot does not leave a
        // spawned die with no place.
        if (item.isFilled) {
            skip(lineNumber, "slot " + std::to_string(record->slotIndex) + " already holds a die of an earlier line");
            continue;
        }
        Dice* die = manager->DiceRollerSavedStore(record->diceNumber);
        if (!die) {
            skip(lineNumber, "there is no die " + std::to_string(record->diceNumber));
            continue;
        }
        die->SetDiceManagerSavedStoredDice(manager);
        // Never on the tray: there is no tray position to free.
        die->locationIndex = -1;
        // Saving is off because the record has just been read from the file.
        PutDiceOnSlot(item, die, false);
        restored.push_back({{"number", record->diceNumber}, {"slot", record->slotIndex}});
    }
    runtime().trace().Emit("store_restored", {{"dice", restored}});
}

// Having no saver counts as success, as no write has failed. Both the flag and the pointer are
// tested, since an emptied slot keeps its old pointer.
bool DiceStore::SaveDiceStore() {
    DiceStoreSaver* saver = diceStoreSaver.Get();
    if (!saver) return true;
    for (const StoreItem& item : diceSlotItems)
        if (item.isFilled && item.storedDice) saver->AddToDiceStoreDataList(item.storedDice->GetDiceNumber(), item.slotIndex);
    return saver->SaveDiceStoreData();
}

// Changes the saver's list only; no write is requested here.
void DiceStore::RemoveFromDiceStoreSaveData() {
    if (DiceStoreSaver* saver = diceStoreSaver.Get())
        for (const StoreItem& item : diceSlotItems)
            if (!item.isFilled) saver->RemoveFromDiceStoreDataList(item.slotIndex);
}

// Leaves the saver's list alone, unlike ForgetSavedDice, which empties it too.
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
