// assets/scenes/Playfield.json read whole: the battlefield's objects the countries' colours tint
// (the ground and the mountains, by their names in Battle.json's "world" list), the prop kinds,
// and each country's ground and mountain colours and its dressed field (see FieldDressing.h),
// checked against the battle's lanes (see FieldDressingCheck.h).
//
//   {"ground": "Ground", "mountainsParent": "Mountains", "mountains": ["MountainWest", ...],
//    "propKinds": {...},
//    "countries": [{"countryIndex": 0, "ground": "#78C752", "mountain": "#9A8F7C", "field": {...}}, ...]}
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/battle/Playfield.h"
#include "scenes/FieldDressing.h"
#include "scenes/FieldLanes.h"
#include "scenes/SceneAssets.h"

namespace scenes {

struct PlayfieldFile {
    static constexpr const char* kFile = "scenes/Playfield.json";

    struct Country {
        game::Playfield::CountryInfo info;
        std::optional<FieldDressing::Field> field;
    };

    std::string path;  // the file's, for messages
    std::string ground;
    std::string mountainsParent;
    std::vector<std::string> mountains;
    FieldDressing dressing;
    std::vector<Country> countries;

    // False with every fault (the file, the path inside it, what is wrong) added to `errors`.
    bool Read(const SceneAssets& assets, const FieldLanes& lanes, std::vector<std::string>& errors);
    // The country's last entry (as the battle takes its colours), or null when it has none.
    const Country* Find(int countryIndex) const;
};

}  // namespace scenes
