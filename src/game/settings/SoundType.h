// The kinds of the game's music and interface sounds, the keys of the audio manager's table
// (AudioManager::SoundType). Stored and configured by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/data/EnumNames.h"

namespace game {

enum class SoundType : std::int32_t {
    THEME_SONG = 0,
    VICTORY = 1,
    DEFEAT = 2,
    DICE = 3,
    CARDFOLD = 4,
    DICESLOT = 5,
    SPAWN = 6,
    BATTLE_THEME = 7,
    BUTTON_BATTLE = 8,
    UPGRADE = 9,
    NOMONEY = 10,
    BOSSWARNING = 11,
};

}  // namespace game

template <>
struct engine::EnumNames<game::SoundType> {
    static constexpr std::string_view typeName = "SoundType";
    static constexpr std::array<std::string_view, 12> names = {
        "THEME_SONG", "VICTORY", "DEFEAT", "DICE", "CARDFOLD", "DICESLOT",
        "SPAWN", "BATTLE_THEME", "BUTTON_BATTLE", "UPGRADE", "NOMONEY", "BOSSWARNING"};
};
