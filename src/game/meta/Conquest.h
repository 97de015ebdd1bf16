// The conquest as stored: the countries of the world map are conquered strictly in list order, one
// won battle each. "CountryConqured<i>" flags the first countries, "TargetCountry" is the next one
// to conquer and "LevelIndex" the level its battle plays (both stop at the last country), and
// "FirstCountryConqured" says that one has been won.
//
// The victory stores its conquest with its money and the cleared battle, in the same write of the
// preference store (the caller holds the batch): a game closed on the victory panel keeps it, and
// the main menu only shows it.
#pragma once

#include <string>
#include <vector>

#include "game/config/WorldMapData.h"

namespace engine {
class Preferences;
class Trace;
}  // namespace engine

namespace game {

class Conquest {
public:
    Conquest() = delete;

    // Conquers the stored target country for the battle won at `wonLevelIndex`, moves the target
    // and the level index on and says "country_conquered" to the trace. Returns the position
    // conquered, or -1 when the map has no country.
    static int Store(engine::Preferences& prefs, engine::Trace& trace, const WorldMapData& map, int wonLevelIndex);

    // The last position flagged as conquered, or -1 when none is.
    static int LastConquered(const engine::Preferences& prefs, int countryCount);

    // `value` within the positions 0 to countryCount - 1, with a message naming `key` on stderr
    // when it was not (an old save, a shorter map). A map without countries keeps the value.
    static int ClampedToMap(int value, const char* key, int countryCount);
};

}  // namespace game
