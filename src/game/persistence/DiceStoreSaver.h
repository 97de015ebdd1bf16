// Keeps the dice of the dice store of a battle in progress in "/DiceStoreData.json": one line per
// stored die with its face value and the store slot that holds it. The saver reads the file at its
// creation, and its list stays the mirror of the file after every save.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/persistence/LineSaver.h"

namespace game {

class DiceStoreSaver : public engine::ComponentOf<DiceStoreSaver, LineSaver> {
public:
    static constexpr const char* SaveFileName = "/DiceStoreData.json";

    // One stored die: {"diceNumber":4,"slotIndex":1}.
    class DiceStoreData {
    public:
        DiceStoreData(int diceNumber, int slotIndex) : diceNumber(diceNumber), slotIndex(slotIndex) {}

        int diceNumber;
        int slotIndex;

        // The record of one line, or nothing (reported to the trace) when the line is not one.
        // `lineNumber` is the line's 1-based number in the file, 0 when not known.
        static std::optional<DiceStoreData> CreateFromJSON(const std::string& jsonString, int lineNumber = 0);
        // The compact line, members in field order.
        std::string ToJSON() const;

        bool operator==(const DiceStoreData&) const = default;
    };

    DiceStoreSaver() : ComponentOf(SaveFileName) {}

    // Sets the path, then takes every line of an existing file into the list, in file order.
    void OnCreate() override;

    const std::vector<std::string>& GetSavedDiceStoreData() const { return Lines(); }
    // Removes the first line of the same die on the same slot, then adds the die's line unless the
    // same line is there; writes nothing.
    void AddToDiceStoreDataList(int diceNumber, int slotIndex);
    // Removes every line of this slot, keeping the order of the others, then saves. Lines that are
    // not valid records match no slot and stay.
    void RemoveFromDiceStoreDataList(int slotIndex);
    // Replaces the file by the list; the list is kept.
    bool SaveDiceStoreData() { return WriteLines(AfterSave::KeepList); }
    std::optional<std::vector<std::string>> LoadDiceStoreData() const { return ReadLines(); }
    void DeleteSaveFile() { DeleteFile(); }
    // Empties the list without touching the file (a saved battle that is thrown away).
    void ClearSavedDiceStoreData() { Lines().clear(); }

private:
    void Init() { InitPath(); }
    // Removes the first line whose die and slot are both these; does not save.
    void RemoveFromDiceStoreDataList(int diceNumber, int slotIndex);
};

}  // namespace game
