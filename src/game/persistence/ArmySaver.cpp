// The army saver and its soldier record.
#include "game/persistence/ArmySaver.h"

#include "game/persistence/SaveLine.h"

namespace game {

// Validity is asked once, after both reads, so a fault in either field rejects the whole line and
// no half-filled soldier is returned.
std::optional<ArmySaver::ArmySaveData> ArmySaver::ArmySaveData::CreateFromJSON(const std::string& jsonString,
                                                                               int lineNumber) {
    SaveLine line(jsonString, SaveFileName, lineNumber);
    int type = line.Int("soldierType");
    engine::Vec3 position = line.Position("soldierPosition");
    if (!line.IsValid()) return std::nullopt;
    return ArmySaveData(type, position);
}

// The keys must stay those CreateFromJSON reads, or saved armies would no longer load.
std::string ArmySaver::ArmySaveData::ToJSON() const {
    engine::json::Record r = engine::json::Record::object();
    r["soldierType"] = soldierType;
    r["soldierPosition"] = SaveLine::PositionValue(soldierPosition);
    return engine::json::Compact(r);
}

// Serialised before it is added, because AddLine recognises duplicates by comparing text.
void ArmySaver::SetArmyDataList(int soldierType, engine::Vec3 soldierPosition) {
    AddLine(ArmySaveData(soldierType, soldierPosition).ToJSON());
}

}  // namespace game
