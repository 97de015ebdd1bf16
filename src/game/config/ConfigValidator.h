// The checks that need more than one record or file: that every turn index a level reaches has
// its cards and dice, that cards sit at their own positions and fit the puzzle panel (and the
// panel's places those of the battle's layout), that a wave's monsters together stay within their
// range, that every monster kind a wave spawns has its pool filled, that every recruited kind has
// a soldier entry, that every soldier's stats stay within their ranges with every upgrade bought,
// that every country has a level, that named templates and sprites exist and that tutorial
// messages are numbered within their list, each index once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/data/DataFaults.h"
#include "game/config/ConfigLookups.h"
#include "game/config/ConfigPaths.h"
#include "game/config/ConfigRecordReader.h"
#include "game/config/GameConfig.h"

namespace game {

class ConfigValidator {
public:
    ConfigValidator(const ConfigPaths& paths, engine::DataFaults& faults, ConfigLookups lookups = {});

    void CheckCountryCoverage(std::size_t levelCount, std::size_t countryCount);
    void CheckCardPlaces(int cardPlaces);
    // A level whose assets could not be loaded is checked only as far as they are there.
    void CheckLevel(std::size_t levelIndex, const LevelData::InnerLevelData& level,
                    const ConfigRecordReader::LevelAssetNames& names);
    void CheckEnemyWaveData(const std::string& name, const EnemyWaveData& data);
    // `cardPlaces` 0 or `soldierData` null skip the checks that need them.
    void CheckCardData(const std::string& name, const CardData& data, int cardPlaces, const SoldierData* soldierData);
    void CheckSoldierData(const SoldierData& data);
    // The icons, and with `soldierData` the stats every soldier kind reaches once every upgrade is
    // bought: each stays within its range of ConfigRanges, as the upgrade file must.
    void CheckUpgradeData(const UpgradeData& data, const SoldierData* soldierData);
    // Every messageIndex of `fileName` is one of 0 to the number of messages less one, and no two
    // messages share one: the tutorial asks for its texts by index, and an index beyond the list
    // or given twice leaves a text that is never shown and an index without its text.
    void CheckTutorialMessages(const std::string& fileName, const TutorialMessageData& data);

private:
    // A list of `have` entries where the level needs `need`, one per turn index.
    void CheckTurnCoverage(const std::string& file, std::string_view listName, std::size_t have, std::size_t levelIndex,
                           const std::string& waveDataName, const EnemyWaveData& waves);
    void CheckTemplate(const std::string& file, const std::string& path, std::string_view kind,
                       const std::string& name);
    void CheckSprite(const std::string& file, const std::string& path, const std::string& name);

    const ConfigPaths& paths_;
    engine::DataFaults& faults_;
    ConfigLookups lookups_;
};

}  // namespace game
