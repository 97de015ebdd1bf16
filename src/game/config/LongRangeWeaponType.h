// The projectile kinds. A long-range weapon fires projectiles of its kind from that kind's pool;
// the pool's template decides whether they fly straight (arrows) or in an arc (bombs).
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

enum class LongRangeWeaponType : std::int32_t {
    Arrow01 = 0,
    Arrow02 = 1,
    FiredRock = 2,
    BallistaBolt01 = 3,
    Magic01 = 4,
    Magic02 = 5,
};

}  // namespace game

template <>
struct engine::EnumNames<game::LongRangeWeaponType> {
    static constexpr std::string_view typeName = "LongRangeWeaponType";
    static constexpr std::array<std::string_view, 6> names = {
        "Arrow01", "Arrow02", "FiredRock", "BallistaBolt01", "Magic01", "Magic02",
    };
};
