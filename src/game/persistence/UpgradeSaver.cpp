// The upgrade saver and its soldier-kind stats record.
#include "game/persistence/UpgradeSaver.h"

#include "game/config/ConfigRanges.h"
#include "game/persistence/SaveLine.h"

namespace game {

// Every member is read before the single IsValid() call, which works because a failed read gives 0
// and leaves its fault in `line`. The values stay in locals until then, so no record is built from
// a faulty line.
std::optional<UpgradeSaver::UpgradeSaveData> UpgradeSaver::UpgradeSaveData::CreateFromJSON(
    const std::string& jsonString, int lineNumber) {
    SaveLine line(jsonString, SaveFileName, lineNumber);
    int type = line.Int("soldierType");
    // The stats' ranges are the configuration's: a soldier never has one that SoldierData.json
    // and UpgradeData.json could not give it.
    float health = line.Float("healthAmount", ConfigRanges::kHealth);
    float armour = line.Float("armourAmount", ConfigRanges::kArmour);
    float damage = line.Float("damageAmount", ConfigRanges::kDamage);
    float speed = line.Float("attackSpeed", ConfigRanges::kAttackSpeed);
    int bought = kNotStored;
    // Only absence leads to kNotStored. A stored -1 is refused as negative, so it cannot pass for
    // a missing member.
    if (line.Has("upgradesBought")) {
        bought = line.Int("upgradesBought");
        if (bought < 0) line.Refuse("member \"upgradesBought\" is negative");
    }
    if (!line.IsValid()) return std::nullopt;
    UpgradeSaveData record(type, health, armour, damage, speed);
    record.upgradesBought = bought;
    return record;
}

std::string UpgradeSaver::UpgradeSaveData::ToJSON() const {
    engine::json::Record r = engine::json::Record::object();
    r["soldierType"] = soldierType;
    r["healthAmount"] = SaveLine::FloatValue(healthAmount);
    r["armourAmount"] = SaveLine::FloatValue(armourAmount);
    r["damageAmount"] = SaveLine::FloatValue(damageAmount);
    r["attackSpeed"] = SaveLine::FloatValue(attackSpeed);
    // Writing kNotStored out as -1 would make a line that CreateFromJSON refuses.
    if (upgradesBought != kNotStored) r["upgradesBought"] = upgradesBought;
    return engine::json::Compact(r);
}

// This form has no upgrade count, so its record keeps kNotStored and the line goes out without
// "upgradesBought".
void UpgradeSaver::SetUpgradeDataList(int soldierType, float healthAmount, float armourAmount, float damageAmount,
                                      float attackSpeed) {
    SetUpgradeDataList(UpgradeSaveData(soldierType, healthAmount, armourAmount, damageAmount, attackSpeed));
}

// The record becomes text here; changing it afterwards does not alter the list.
void UpgradeSaver::SetUpgradeDataList(const UpgradeSaveData& record) { AddLine(record.ToJSON()); }

}  // namespace game
