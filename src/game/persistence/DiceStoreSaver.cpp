// The dice store saver and its stored-die record.
#include "game/persistence/DiceStoreSaver.h"

#include <algorithm>

#include "game/persistence/SaveLine.h"

namespace game {

// Both fields are read before the single validity check, so a die without a usable slot is
// dropped, and the reverse.
std::optional<DiceStoreSaver::DiceStoreData> DiceStoreSaver::DiceStoreData::CreateFromJSON(
    const std::string& jsonString, int lineNumber) {
    SaveLine line(jsonString, SaveFileName, lineNumber);
    int dice = line.Int("diceNumber");
    int slot = line.Int("slotIndex");
    if (!line.IsValid()) return std::nullopt;
    return DiceStoreData(dice, slot);
}

std::string DiceStoreSaver::DiceStoreData::ToJSON() const {
    engine::json::Record r = engine::json::Record::object();
    r["diceNumber"] = diceNumber;
    r["slotIndex"] = slotIndex;
    return engine::json::Compact(r);
}

// The path must be set before the read. Lines are appended directly, not through AddLine, so the
// list matches the file even where it repeats a line.
void DiceStoreSaver::OnCreate() {
    Init();
    Lines().clear();
    if (auto lines = ReadLines())
        for (auto& l : *lines) Lines().push_back(std::move(l));
}

// Adding a die already listed moves it to the end: with (4,1), (2,0) in the list, adding (4,1)
// leaves (2,0), (4,1).
void DiceStoreSaver::AddToDiceStoreDataList(int diceNumber, int slotIndex) {
    RemoveFromDiceStoreDataList(diceNumber, slotIndex);
    AddLine(DiceStoreData(diceNumber, slotIndex).ToJSON());
}

// Saves even when no line matched, unlike the overload that takes a die and a slot.
void DiceStoreSaver::RemoveFromDiceStoreDataList(int slotIndex) {
    auto& lines = Lines();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [slotIndex](const std::string& l) {
                                   auto d = DiceStoreData::CreateFromJSON(l);
                                   return d && d->slotIndex == slotIndex;
                               }),
                lines.end());
    SaveDiceStoreData();
}

// Compares parsed values, not text, so a line formatted differently still matches. Returning right
// after the erase also avoids using the invalidated iterator.
void DiceStoreSaver::RemoveFromDiceStoreDataList(int diceNumber, int slotIndex) {
    auto& lines = Lines();
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        auto d = DiceStoreData::CreateFromJSON(*it);
        if (d && d->diceNumber == diceNumber && d->slotIndex == slotIndex) {
            lines.erase(it);
            return;
        }
    }
}

}  // namespace game
