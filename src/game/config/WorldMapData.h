// The countries of the world map in conquest order. The level index runs over them, so there must
// be a level for every country. `countryIndex` is the country's identity for the battlefield's
// dressing, independent of its position in the list.
#pragma once

#include <string>
#include <vector>

namespace game {

struct WorldMapData {
    struct CountryInfo {
        std::string name;
        int countryIndex = 0;
    };

    std::vector<CountryInfo> countries;
};

}  // namespace game
