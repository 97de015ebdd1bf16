// The lookups on the soldier kinds.
#include "game/config/SoldierData.h"

namespace game {

// Scans in list order, so a duplicate entry is never reached. The pointer leads into `soldiers`
// and must not be kept across a change to that list.
const SoldierData::SoldierInfo* SoldierData::FindSoldier(SoldierType type) const {
    for (const SoldierInfo& info : soldiers)
        if (info.type == type) return &info;
    return nullptr;
}

// Returns a copy, which outlives the list. A listed kind with an empty name still yields a value,
// unlike an unlisted kind.
std::optional<std::string> SoldierData::GetSoldierName(SoldierType type) const {
    const SoldierInfo* info = FindSoldier(type);
    return info ? std::optional<std::string>(info->name) : std::nullopt;
}

std::optional<std::string> SoldierData::GetSoldierSprite(SoldierType type) const {
    const SoldierInfo* info = FindSoldier(type);
    return info ? std::optional<std::string>(info->soldierSprite) : std::nullopt;
}

std::optional<std::string> SoldierData::GetSoldierTemplate(SoldierType type) const {
    const SoldierInfo* info = FindSoldier(type);
    return info ? std::optional<std::string>(info->soldierTemplate) : std::nullopt;
}

}  // namespace game
