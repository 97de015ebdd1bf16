// The conquest's keys, stored in one write by the victory and read back by the main menu.
#include "game/meta/Conquest.h"

#include <iostream>

#include "engine/services/Preferences.h"
#include "engine/services/Trace.h"
#include "game/persistence/Global.h"

namespace game {

int Conquest::ClampedToMap(int value, const char* key, int countryCount) {
    const int last = countryCount - 1;
    // An empty map makes last -1, so this test comes first and no clamping to -1 can happen.
    if (last < 0 || (value >= 0 && value <= last)) return value;
    // With 5 countries, 7 becomes 4 and -2 becomes 0.
    const int clamped = value < 0 ? 0 : last;
    std::cerr << "kingsroll: preference \"" << key << "\" = " << value << " lies outside the world map's "
              << countryCount << " countries (positions 0 to " << last << "): using " << clamped << "\n";
    return clamped;
}

int Conquest::Store(engine::Preferences& prefs, engine::Trace& trace, const WorldMapData& map, int wonLevelIndex) {
    const int count = static_cast<int>(map.countries.size());
    if (count == 0) return -1;
    const int target = ClampedToMap(prefs.GetInt(Global::TargetCountryKey, 0), Global::TargetCountryKey, count);
    // The level won is clamped separately from the target country, since the two are stored under
    // their own keys and can differ.
    const int won = ClampedToMap(wonLevelIndex, Global::LevelIndexKey, count);
    // Groups the four values below into one write, so the flag and the advanced target cannot be
    // stored apart.
    engine::Preferences::Batch together(prefs);
    prefs.SetInt(Global::FirstCountryConquredKey, 1);
    prefs.SetInt(Global::ConquerKey(target), 1);
    // With 5 countries, a win at 3 moves the target to 4; a win at 4 leaves it there and sets the
    // same flag again.
    prefs.SetInt(Global::TargetCountryKey, target < count - 1 ? target + 1 : target);
    prefs.SetInt(Global::LevelIndexKey, won < count - 1 ? won + 1 : won);
    trace.Emit("country_conquered", {{"position", target}, {"name", map.countries[target].name}});
    return target;
}

// Searching from the end returns the highest flagged position, even if an earlier one is not
// flagged.
int Conquest::LastConquered(const engine::Preferences& prefs, int countryCount) {
    for (int i = countryCount - 1; i >= 0; --i)
        if (prefs.GetInt(Global::ConquerKey(i), 0) == 1) return i;
    return -1;
}

}  // namespace game
