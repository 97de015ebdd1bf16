// The 26 soldier kinds that cards recruit. Save files store the values as plain integers, so the
// numbering must never change.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

// A new kind goes after Catapult with value 26, and its name at the end of the list below, so that
// the integers in existing saves keep their meaning.
enum class SoldierType : std::int32_t {
    // Also the kind a soldier entry holds until its own is set.
    Archer = 0,
    HeavyArcher = 1,
    Swordsman = 2,
    HeavySwordsman = 3,
    Axeman = 4,
    HeavyAxeman = 5,
    Crossbowman = 6,
    HeavyCrossbowman = 7,
    Spearman = 8,
    HeavySpearman = 9,
    Wizard = 10,
    HighWizard = 11,
    // The mounted kinds repeat the order of the twelve on foot, 12 higher: Swordsman 2 becomes
    // HorseSwordsman_Silver 14, and HighWizard 11 becomes HorseHighWizard 23.
    HorseArcher_Silver = 12,
    HorseArcher_Gold = 13,
    HorseSwordsman_Silver = 14,
    HorseSwordsman_Gold = 15,
    HorseAxeman_Silver = 16,
    HorseAxeman_Gold = 17,
    HorseCrossbowman_Silver = 18,
    HorseCrossbowman_Gold = 19,
    HorseSpearman_Silver = 20,
    HorseSpearman_Gold = 21,
    HorseWizard = 22,
    HorseHighWizard = 23,
    Ballista = 24,
    Catapult = 25,
};

}  // namespace game

template <>
struct engine::EnumNames<game::SoldierType> {
    static constexpr std::string_view typeName = "SoldierType";
    // Matched by position, so the order must follow the values: entry 24 is "Ballista". The
    // compiler rejects a 27th name until the array size is raised, but does not notice two swapped
    // ones.
    static constexpr std::array<std::string_view, 26> names = {
        "Archer",
        "HeavyArcher",
        "Swordsman",
        "HeavySwordsman",
        "Axeman",
        "HeavyAxeman",
        "Crossbowman",
        "HeavyCrossbowman",
        "Spearman",
        "HeavySpearman",
        "Wizard",
        "HighWizard",
        "HorseArcher_Silver",
        "HorseArcher_Gold",
        "HorseSwordsman_Silver",
        "HorseSwordsman_Gold",
        "HorseAxeman_Silver",
        "HorseAxeman_Gold",
        "HorseCrossbowman_Silver",
        "HorseCrossbowman_Gold",
        "HorseSpearman_Silver",
        "HorseSpearman_Gold",
        "HorseWizard",
        "HorseHighWizard",
        "Ballista",
        "Catapult",
    };
};
