// The soldier stat that an upgrade raises: HEALTH raises healthAmount, ATTACK damageAmount,
// DEFENSE armourAmount and SPEED attackSpeed.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

enum class UpgradeType : std::int32_t {
    HEALTH = 0,
    ATTACK = 1,
    DEFENSE = 2,
    SPEED = 3,
};

}  // namespace game

template <>
struct engine::EnumNames<game::UpgradeType> {
    static constexpr std::string_view typeName = "UpgradeType";
    static constexpr std::array<std::string_view, 4> names = {"HEALTH", "ATTACK", "DEFENSE", "SPEED"};
};
