// The upgrade track: the upgrades in the fixed order the player buys them. The n-th purchase
// applies entry n to every soldier kind at once.
#pragma once

#include <string>
#include <vector>

#include "game/config/UpgradeType.h"

namespace game {

struct UpgradeData {
    struct UpgradeInfo {
        UpgradeType type = UpgradeType::HEALTH;
        // The sprite name of its picture in the upgrade panel.
        std::string icon;
        float amount = 0.0f;
        float price = 0.0f;
    };

    std::vector<UpgradeInfo> upgradeInfos;
};

}  // namespace game
