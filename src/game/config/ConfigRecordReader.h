// Turns the JSON of each configuration file into its record. Fields are named exactly as the
// records' fields and enumerations are written by name; every field is required, and a field the
// record does not have is a fault (most likely a misspelt name). Every count, time, speed and amount
// must lie in its range of ConfigRanges (a die number from 1 to 6, a group of 1 to 100 monsters, at
// most 100 upgrades, ...), or it is a fault here; what needs several files at once is checked by
// ConfigValidator.
#pragma once

#include <string>
#include <vector>

#include "game/config/ConfigFileReader.h"
#include "game/config/LevelData.h"
#include "game/config/SoldierData.h"
#include "game/config/TutorialMessageData.h"
#include "game/config/UpgradeData.h"
#include "game/config/WorldMapData.h"

namespace game {

class ConfigRecordReader {
public:
    // The asset names by which a level refers to its waves, cards and dice.
    struct LevelAssetNames {
        std::string waveData;
        std::string cardData;
        std::string diceData;
    };
    // One entry of `levels`, its assets not yet loaded.
    struct LevelEntry {
        LevelData::InnerLevelData level;
        LevelAssetNames names;
    };
    // LevelData.json: the levels and the number of card places of the puzzle panel, which bounds
    // the cards of every turn.
    struct LevelFile {
        int cardPlaces = 0;
        std::vector<LevelEntry> levels;
    };

    // Each returns whether the file was read without a fault.
    static bool ReadLevelFile(const ConfigNode& root, LevelFile& out);
    static bool ReadEnemyWaveData(const ConfigNode& root, EnemyWaveData& out);
    static bool ReadCardData(const ConfigNode& root, CardData& out);
    static bool ReadDiceData(const ConfigNode& root, DiceData& out);
    static bool ReadSoldierData(const ConfigNode& root, SoldierData& out);
    static bool ReadUpgradeData(const ConfigNode& root, UpgradeData& out);
    static bool ReadTutorialMessageData(const ConfigNode& root, TutorialMessageData& out);
    // The scene file of the world map: only the countries' names and indexes are read here, and
    // the other fields of the file are left to the scene.
    static bool ReadWorldMap(const ConfigNode& root, WorldMapData& out);
};

}  // namespace game
