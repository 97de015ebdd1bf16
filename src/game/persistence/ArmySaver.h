// Keeps the army of a battle in progress in "/ArmyData.json": one line per soldier, in army order,
// with its kind and its position when the battle's checkpoint was saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "game/persistence/LineSaver.h"

namespace game {

class ArmySaver : public engine::ComponentOf<ArmySaver, LineSaver> {
public:
    static constexpr const char* SaveFileName = "/ArmyData.json";

    // One soldier of the army: {"soldierType":3,"soldierPosition":{"x":1.5,"y":0,"z":-2}}.
    class ArmySaveData {
    public:
        ArmySaveData(int soldierType, engine::Vec3 soldierPosition)
            : soldierType(soldierType), soldierPosition(soldierPosition) {}

        int soldierType;
        engine::Vec3 soldierPosition;

        // The record of one line, or nothing (reported to the trace) when the line is not one.
        // `lineNumber` is the line's 1-based number in the file, 0 when not known.
        static std::optional<ArmySaveData> CreateFromJSON(const std::string& jsonString, int lineNumber = 0);
        // The compact line, members in field order.
        std::string ToJSON() const;

        bool operator==(const ArmySaveData&) const = default;
    };

    ArmySaver() : ComponentOf(SaveFileName) {}

    // The path is set later, by Init.
    void Init() { InitPath(); }
    const std::vector<std::string>& GetSavedArmyData() const { return Lines(); }
    // Adds the soldier's line to the list unless the same line is there; writes nothing.
    void SetArmyDataList(int soldierType, engine::Vec3 soldierPosition);
    // Replaces the file by the list, then starts a new empty list (also when the write failed:
    // the list was for this save only, and the previous file is still whole).
    bool SaveArmyData() { return WriteLines(AfterSave::ClearList); }
    std::optional<std::vector<std::string>> LoadArmyData() const { return ReadLines(); }
    void DeleteSaveFile() { DeleteFile(); }
};

}  // namespace game
