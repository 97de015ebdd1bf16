// Keeps the current stats of every soldier kind in "/UpgradeData.json": one line per kind with its
// health, armour, damage and attack speed, and the number of upgrades of the track they hold. The
// whole file is rewritten after each upgrade.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/persistence/LineSaver.h"

namespace game {

class UpgradeSaver : public engine::ComponentOf<UpgradeSaver, LineSaver> {
public:
    static constexpr const char* SaveFileName = "/UpgradeData.json";

    // One soldier kind's stats:
    // {"soldierType":2,"healthAmount":100,"armourAmount":0.1,"damageAmount":12.5,"attackSpeed":1,"upgradesBought":3}.
    // "upgradesBought" (the upgrades of the track applied to these stats) came with a later version
    // of the game: a line without it reads as kNotStored and is written back without it.
    class UpgradeSaveData {
    public:
        UpgradeSaveData(int soldierType, float healthAmount, float armourAmount, float damageAmount, float attackSpeed)
            : soldierType(soldierType),
              healthAmount(healthAmount),
              armourAmount(armourAmount),
              damageAmount(damageAmount),
              attackSpeed(attackSpeed) {}

        static constexpr int kNotStored = -1;

        int soldierType;
        float healthAmount;
        float armourAmount;
        float damageAmount;
        float attackSpeed;
        int upgradesBought = kNotStored;

        // The record of one line, or nothing (reported to the trace) when the line is not one,
        // or holds a stat outside its range of ConfigRanges (the configuration's: health above 0,
        // armour and damage from 0, attack speed from 0.1, none beyond its most).
        // `lineNumber` is the line's 1-based number in the file, 0 when not known.
        static std::optional<UpgradeSaveData> CreateFromJSON(const std::string& jsonString, int lineNumber = 0);
        // The compact line, members in field order.
        std::string ToJSON() const;

        bool operator==(const UpgradeSaveData&) const = default;
    };

    UpgradeSaver() : ComponentOf(SaveFileName) {}

    void Init() { InitPath(); }
    const std::vector<std::string>& GetSavedUpgradeData() const { return Lines(); }
    // Adds the kind's line to the list unless the same line is there; writes nothing.
    void SetUpgradeDataList(int soldierType, float healthAmount, float armourAmount, float damageAmount,
                            float attackSpeed);
    void SetUpgradeDataList(const UpgradeSaveData& record);
    // Starts a new, empty list.
    void InitSavedUpgradeData() { Lines().clear(); }
    // Replaces the file by the list, then starts a new empty list.
    bool SaveUpgradeData() { return WriteLines(AfterSave::ClearList); }
    std::optional<std::vector<std::string>> LoadUpgradeData() const { return ReadLines(); }
    void DeleteSaveFile() { DeleteFile(); }
};

}  // namespace game
