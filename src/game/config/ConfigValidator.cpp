// Checks across the configuration's records and files.
#include "game/config/ConfigValidator.h"

#include <algorithm>
#include <map>

#include "engine/data/Counted.h"

namespace game {

namespace {

std::string Indexed(std::string_view list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

ConfigValidator::ConfigValidator(const ConfigPaths& paths, engine::DataFaults& faults, TemplateExists templateExists)
    : paths_(paths), faults_(faults), templateExists_(std::move(templateExists)) {}

void ConfigValidator::CheckCountryCoverage(std::size_t levelCount, std::size_t countryCount) {
    if (levelCount >= countryCount) return;
    faults_.Add(paths_.File("LevelData.json"), "levels",
                "has " + engine::Counted(levelCount, "entry", "entries") + ", but the world map (" + paths_.WorldMap() + ") has " +
                    engine::Counted(countryCount, "country", "countries") + ": every country needs a level");
}

void ConfigValidator::CheckLevel(std::size_t levelIndex, const LevelData::InnerLevelData& level,
                                 const ConfigRecordReader::LevelAssetNames& names) {
    CheckTemplate(paths_.File("LevelData.json"), Indexed("levels", levelIndex) + ".bossTemplate", "boss",
                  level.bossTemplate);
    if (!level.waveData) return;
    if (level.cardData)
        CheckTurnCoverage(paths_.LevelAsset("CardData", names.cardData), "cards", level.cardData->cards.size(),
                          levelIndex, names.waveData, *level.waveData);
    if (level.diceData)
        CheckTurnCoverage(paths_.LevelAsset("DiceData", names.diceData), "dices", level.diceData->dices.size(),
                          levelIndex, names.waveData, *level.waveData);
}

void ConfigValidator::CheckTurnCoverage(const std::string& file, std::string_view listName, std::size_t have,
                                        std::size_t levelIndex, const std::string& waveDataName,
                                        const EnemyWaveData& waves) {
    const auto need = static_cast<std::size_t>(waves.GetTurnCount());
    if (have >= need) return;
    std::string why = "EnemyWaveData " + waveDataName + ": " + engine::Counted(waves.waves.size(), "wave", "waves");
    if (waves.HasBoss()) why += " and a boss fight";
    faults_.Add(file, listName,
                "has " + engine::Counted(have, "entry", "entries") + ", but " + Indexed("levels", levelIndex) +
                    " reaches turn indexes 0 to " + std::to_string(need - 1) + " (" + why + "): needs " +
                    std::to_string(need));
}

void ConfigValidator::CheckEnemyWaveData(const std::string& name, const EnemyWaveData& data) {
    const std::string file = paths_.LevelAsset("EnemyWaveData", name);
    for (std::size_t w = 0; w < data.waves.size(); ++w) {
        const auto& groups = data.waves[w].waveEnemies;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const EnemyMonsterType type = groups[g].enemyType;
            if (std::find(data.enemyTypes.begin(), data.enemyTypes.end(), type) != data.enemyTypes.end()) continue;
            faults_.Add(file, Indexed("waves", w) + "." + Indexed("waveEnemies", g) + ".enemyType",
                        std::string(engine::EnumName(type)) + " is not listed in enemyTypes, so its pool is never filled");
        }
    }
}

void ConfigValidator::CheckCardData(const std::string& name, const CardData& data, int cardPlaces,
                                    const SoldierData* soldierData) {
    const std::string file = paths_.LevelAsset("CardData", name);
    for (std::size_t t = 0; t < data.cards.size(); ++t) {
        const auto& infos = data.cards[t].cardInfos;
        const std::string turn = Indexed("cards", t);
        if (cardPlaces > 0 && infos.size() > static_cast<std::size_t>(cardPlaces))
            faults_.Add(file, turn + ".cardInfos",
                        "has " + engine::Counted(infos.size(), "card", "cards") + ", but the puzzle panel has " +
                            engine::Counted(static_cast<std::size_t>(cardPlaces), "card place", "card places") + " (cardPlaces in " +
                            paths_.File("LevelData.json") + ")");
        for (std::size_t i = 0; i < infos.size(); ++i) {
            const std::string card = turn + "." + Indexed("cardInfos", i);
            if (infos[i].cardIndex != static_cast<int>(i))
                faults_.Add(file, card + ".cardIndex",
                            "is " + std::to_string(infos[i].cardIndex) + ", must equal its position " +
                                std::to_string(i));
            if (soldierData && !soldierData->FindSoldier(infos[i].soldierType))
                faults_.Add(file, card + ".soldierType",
                            std::string(engine::EnumName(infos[i].soldierType)) + " has no entry in " +
                                paths_.File("SoldierData.json"));
        }
    }
}

void ConfigValidator::CheckSoldierData(const SoldierData& data) {
    const std::string file = paths_.File("SoldierData.json");
    std::map<SoldierType, std::size_t> firstEntry;
    for (std::size_t i = 0; i < data.soldiers.size(); ++i) {
        const auto& soldier = data.soldiers[i];
        const std::string entry = Indexed("soldiers", i);
        auto [it, isNew] = firstEntry.emplace(soldier.type, i);
        // Each upgrade-file line belongs to one entry; a second entry of a kind would carry stats
        // that no soldier ever gets.
        if (!isNew)
            faults_.Add(file, entry + ".type",
                        std::string(engine::EnumName(soldier.type)) + " is listed already at " + Indexed("soldiers", it->second));
        CheckTemplate(file, entry + ".soldierTemplate", "soldier", soldier.soldierTemplate);
    }
}

void ConfigValidator::CheckTutorialMessages(const std::string& fileName, const TutorialMessageData& data) {
    const std::string file = paths_.File(fileName);
    const std::size_t count = data.messages.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int index = data.messages[i].messageIndex;
        if (index >= 0 && static_cast<std::size_t>(index) < count) continue;
        faults_.Add(file, Indexed("messages", i) + ".messageIndex",
                    "is " + std::to_string(index) + ", must be from 0 to " + std::to_string(count - 1) + " (" +
                        engine::Counted(count, "message", "messages") + ")");
    }
}

void ConfigValidator::CheckTemplate(const std::string& file, const std::string& path, std::string_view kind,
                                    const std::string& name) {
    if (!templateExists_ || name.empty() || templateExists_(kind, name)) return;
    faults_.Add(file, path, "no " + std::string(kind) + " template named \"" + name + "\"");
}

}  // namespace game
