// The preference keys that several classes of the game share, and the key family that marks each
// country of the world map as conquered. Keys used by one class only live in that class.
#pragma once

#include <string>

namespace engine {
class Preferences;
}

namespace game {

class Global {
public:
    Global() = delete;

    static constexpr const char* FirstCountryConquredKey = "FirstCountryConqured";
    static constexpr const char* LevelIndexKey = "LevelIndex";
    static constexpr const char* TargetCountryKey = "TargetCountry";
    // Not a key by itself: followed by a country's position in the conquest list.
    static constexpr const char* ConquerKeyPrefix = "CountryConqured";
    static constexpr const char* WaveCounterKey = "WaveCounter";
    static constexpr const char* BossEliminatedKey = "IsBossEliminated";

    // The conquest flag's key of the country at `position` in the conquest list (its position, not
    // its countryIndex): the prefix followed by the plain decimal position, "CountryConqured10".
    static std::string ConquerKey(int position);

    // "WaveCounter" and "IsBossEliminated" stored as 0, in one write: no battle stands anywhere.
    static void ResetWaveKeys(engine::Preferences& prefs);
};

}  // namespace game
