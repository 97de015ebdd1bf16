// Loading the configuration assets and checking them as a whole.
#include "game/config/GameConfigLoader.h"

#include "game/config/ConfigFileReader.h"
#include "game/config/ConfigRecordReader.h"
#include "game/config/LevelAssetTable.h"

namespace game {

namespace {

// Reads `path` into `out` with `read`; whether it went without a fault.
template <class T, class Read>
bool ReadFile(const std::string& path, engine::DataFaults& faults, T& out, Read read) {
    auto document = ConfigFileReader::Read(path, faults);
    // `out` keeps its defaults here, so callers must go by the returned flag and not by what the
    // record holds.
    if (!document) return false;
    return read(ConfigNode::Root(*document, path, faults), out);
}

}  // namespace

// Works in three steps that share one fault list: read the files, join each level to its assets,
// then check the whole. A fault does not end the run; it only skips the checks that would build on
// the faulty data.
GameConfigLoader::Result GameConfigLoader::Load(const std::string& configDir, const Options& options) {
    const ConfigPaths paths(configDir, options.worldMapFile);
    engine::DataFaults faults;
    GameConfig config;

    const bool worldMapOk = ReadFile(paths.WorldMap(), faults, config.worldMap, ConfigRecordReader::ReadWorldMap);
    ConfigRecordReader::LevelFile levelFile;
    const bool levelsOk = ReadFile(paths.File("LevelData.json"), faults, levelFile, ConfigRecordReader::ReadLevelFile);
    const bool soldiersOk =
        ReadFile(paths.File("SoldierData.json"), faults, config.soldierData, ConfigRecordReader::ReadSoldierData);
    const bool upgradesOk =
        ReadFile(paths.File("UpgradeData.json"), faults, config.upgradeData, ConfigRecordReader::ReadUpgradeData);
    const bool tutorialOk = ReadFile(paths.File("TutorialMessageData.json"), faults, config.tutorialMessageData,
                                     ConfigRecordReader::ReadTutorialMessageData);
    const bool mainMenuTutorialOk =
        ReadFile(paths.File("MainMenuTutorialMessageData.json"), faults, config.mainMenuTutorialMessageData,
                 ConfigRecordReader::ReadTutorialMessageData);

    // The levels' own assets, also of a level file with faults elsewhere, so that one run shows
    // as many faults as it can.
    LevelAssetTable<EnemyWaveData> waves(paths, faults, "EnemyWaveData", ConfigRecordReader::ReadEnemyWaveData,
                                         config.enemyWaveData);
    // The tables write into the maps inside `config`, so no Get may follow the move at the end.
    LevelAssetTable<CardData> cards(paths, faults, "CardData", ConfigRecordReader::ReadCardData, config.cardData);
    LevelAssetTable<DiceData> dice(paths, faults, "DiceData", ConfigRecordReader::ReadDiceData, config.diceData);
    config.cardPlaces = levelFile.cardPlaces;
    for (std::size_t i = 0; i < levelFile.levels.size(); ++i) {
        auto& entry = levelFile.levels[i];
        // Null when the asset is unusable; the level is kept all the same and its other references
        // are still resolved.
        entry.level.waveData = waves.Get(entry.names.waveData, i, "waveData");
        entry.level.cardData = cards.Get(entry.names.cardData, i, "cardData");
        entry.level.diceData = dice.Get(entry.names.diceData, i, "diceData");
        // Added for every entry, usable or not, so that index i means the same level in both
        // lists; the CheckLevel loop below relies on it.
        config.levelData.levels.push_back(entry.level);
    }

    // Only the ConfigLookups part of the options is passed on; the world map path has already gone
    // into `paths`.
    ConfigValidator validator(paths, faults, options);
    // Both lists must have been read without fault, or a count cut short by a faulty record could
    // be reported as a missing level.
    if (worldMapOk && levelsOk) validator.CheckCountryCoverage(levelFile.levels.size(), config.worldMap.countries.size());
    validator.CheckCardPlaces(levelFile.cardPlaces);
    for (std::size_t i = 0; i < levelFile.levels.size(); ++i)
        validator.CheckLevel(i, config.levelData.levels[i], levelFile.levels[i].names);
    // Runs over the table and not the levels, so waves shared by three levels are checked once and
    // their faults listed once.
    for (const auto& [name, data] : config.enemyWaveData) validator.CheckEnemyWaveData(name, *data);
    // With a faulty soldier file the soldier check is left out, as a kind could seem unlisted
    // merely because its entry was not read.
    for (const auto& [name, data] : config.cardData)
        validator.CheckCardData(name, *data, config.cardPlaces, soldiersOk ? &config.soldierData : nullptr);
    if (soldiersOk) validator.CheckSoldierData(config.soldierData);
    if (upgradesOk) validator.CheckUpgradeData(config.upgradeData, soldiersOk ? &config.soldierData : nullptr);
    if (tutorialOk) validator.CheckTutorialMessages("TutorialMessageData.json", config.tutorialMessageData);
    if (mainMenuTutorialOk)
        validator.CheckTutorialMessages("MainMenuTutorialMessageData.json", config.mainMenuTutorialMessageData);

    Result result;
    result.faults = faults.Messages();
    // Reading and checking faults count alike: a single one leaves `config` unset, and Ok() is
    // then false.
    if (faults.Empty()) result.config = std::move(config);
    return result;
}

}  // namespace game
