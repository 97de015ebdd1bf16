// The upgrade saver and its soldier-kind stats record.
#include "game/persistence/UpgradeSaver.h"

#include "game/persistence/SaveLine.h"

namespace game {

std::optional<UpgradeSaver::UpgradeSaveData> UpgradeSaver::UpgradeSaveData::CreateFromJSON(
    const std::string& jsonString, int lineNumber) {
    SaveLine line(jsonString, SaveFileName, lineNumber);
    int type = line.Int("soldierType");
    float health = line.Float("healthAmount");
    float armour = line.Float("armourAmount");
    float damage = line.Float("damageAmount");
    float speed = line.Float("attackSpeed");
    if (!line.IsValid()) return std::nullopt;
    return UpgradeSaveData(type, health, armour, damage, speed);
}

std::string UpgradeSaver::UpgradeSaveData::ToJSON() const {
    engine::json::Record r = engine::json::Record::object();
    r["soldierType"] = soldierType;
    r["healthAmount"] = SaveLine::FloatValue(healthAmount);
    r["armourAmount"] = SaveLine::FloatValue(armourAmount);
    r["damageAmount"] = SaveLine::FloatValue(damageAmount);
    r["attackSpeed"] = SaveLine::FloatValue(attackSpeed);
    return engine::json::Compact(r);
}

void UpgradeSaver::SetUpgradeDataList(int soldierType, float healthAmount, float armourAmount, float damageAmount,
                                      float attackSpeed) {
    AddLine(UpgradeSaveData(soldierType, healthAmount, armourAmount, damageAmount, attackSpeed).ToJSON());
}

}  // namespace game
