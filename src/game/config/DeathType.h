// How an enemy is hit and, when the hit kills it, how it dies: DEFAULT for melee hits and ordinary
// arrows, BURN for bomb explosions, BOUNCE for arrows that fly on after a hit. BLOODSPLASH is given
// by no weapon and dies like DEFAULT.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

enum class DeathType : std::int32_t {
    DEFAULT = 0,
    BLOODSPLASH = 1,
    BURN = 2,
    BOUNCE = 3,
};

}  // namespace game

template <>
struct engine::EnumNames<game::DeathType> {
    static constexpr std::string_view typeName = "DeathType";
    static constexpr std::array<std::string_view, 4> names = {"DEFAULT", "BLOODSPLASH", "BURN", "BOUNCE"};
};
