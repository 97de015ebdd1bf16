// The 27 monster kinds: nine families in three sizes. The value of MonsterNN_Size is
// 3 * (NN - 1) plus 0 for Small, 1 for Medium and 2 for Big. A kind selects a monster pool.
#pragma once

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace game {

// The value divides back into its parts: Monster05_Big is 3 * (5 - 1) + 2 = 14, and 14 / 3 = 4
// with remainder 2 gives the fifth family, Big. A tenth family would take 27 to 29.
enum class EnemyMonsterType : std::int32_t {
    // Also the kind a spawn group holds until its own is set.
    Monster01_Small = 0,
    Monster01_Medium = 1,
    Monster01_Big = 2,
    Monster02_Small = 3,
    Monster02_Medium = 4,
    Monster02_Big = 5,
    Monster03_Small = 6,
    Monster03_Medium = 7,
    Monster03_Big = 8,
    Monster04_Small = 9,
    Monster04_Medium = 10,
    Monster04_Big = 11,
    Monster05_Small = 12,
    Monster05_Medium = 13,
    Monster05_Big = 14,
    Monster06_Small = 15,
    Monster06_Medium = 16,
    Monster06_Big = 17,
    Monster07_Small = 18,
    Monster07_Medium = 19,
    Monster07_Big = 20,
    Monster08_Small = 21,
    Monster08_Medium = 22,
    Monster08_Big = 23,
    Monster09_Small = 24,
    Monster09_Medium = 25,
    Monster09_Big = 26,
};

}  // namespace game

// Stands outside namespace game because a specialization must be declared in a namespace that
// encloses its primary template.
template <>
struct engine::EnumNames<game::EnemyMonsterType> {
    static constexpr std::string_view typeName = "EnemyMonsterType";
    // Matched by position: entry 9 is "Monster04_Small", the name of value 9. Swapped names still
    // compile, and a missing one leaves an empty name at the end.
    static constexpr std::array<std::string_view, 27> names = {
        "Monster01_Small", "Monster01_Medium", "Monster01_Big",
        "Monster02_Small", "Monster02_Medium", "Monster02_Big",
        "Monster03_Small", "Monster03_Medium", "Monster03_Big",
        "Monster04_Small", "Monster04_Medium", "Monster04_Big",
        "Monster05_Small", "Monster05_Medium", "Monster05_Big",
        "Monster06_Small", "Monster06_Medium", "Monster06_Big",
        "Monster07_Small", "Monster07_Medium", "Monster07_Big",
        "Monster08_Small", "Monster08_Medium", "Monster08_Big",
        "Monster09_Small", "Monster09_Medium", "Monster09_Big",
    };
};
