// The side a melee weapon fights for: PLAYER weapons hit enemies, ENEMY weapons hit soldiers and
// the King. The melee weapon class takes it as its nested OwnerType.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

enum class OwnerType : std::int32_t {
    PLAYER = 0,
    ENEMY = 1,
};

}  // namespace game

template <>
struct engine::EnumNames<game::OwnerType> {
    static constexpr std::string_view typeName = "OwnerType";
    static constexpr std::array<std::string_view, 2> names = {"PLAYER", "ENEMY"};
};
