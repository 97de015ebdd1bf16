// The soldier kinds: display name, template, picture and starting stats of each. The order of
// `soldiers` is part of the saved data: the upgrade file has one line per entry in this order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/config/SoldierType.h"

namespace game {

struct SoldierData {
    // The starting stats with which the upgrade file is first written.
    struct SoldierDetailedInfo {
        float healthAmount = 0.0f;
        float armourAmount = 0.0f;
        float damageAmount = 0.0f;
        float attackSpeed = 0.0f;
    };

    struct SoldierInfo {
        SoldierType type = SoldierType::Archer;
        std::string name;
        std::string soldierTemplate;
        std::string soldierSprite;
        SoldierDetailedInfo soldierDetailedInfo;
    };

    std::vector<SoldierInfo> soldiers;

    // The first entry of the kind, or null when the kind is not listed.
    const SoldierInfo* FindSoldier(SoldierType type) const;
    // The name, sprite or template of the first entry of the kind; nothing when it is not listed.
    std::optional<std::string> GetSoldierName(SoldierType type) const;
    std::optional<std::string> GetSoldierSprite(SoldierType type) const;
    std::optional<std::string> GetSoldierTemplate(SoldierType type) const;
};

}  // namespace game
