// Checks across the configuration's records and files.
#include "game/config/ConfigValidator.h"

#include <algorithm>
#include <map>

#include "engine/data/Counted.h"
#include "engine/data/FloatText.h"
#include "game/config/ConfigRanges.h"

namespace game {

namespace {

// Builds a path step in the form the readers use, counted from 0: Indexed("waves", 1) is
// "waves[1]". Faults found here and faults found while reading thus name places alike.
std::string Indexed(std::string_view list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

// The checks return nothing and stop at no fault: each adds what it finds to faults_, and they
// share no other changing state, so they do not depend on the order of the calls. They expect
// records that may be only partly read, and skip a comparison whose other side is not there: a
// null record, a count of 0, an unset lookup or an empty name.
ConfigValidator::ConfigValidator(const ConfigPaths& paths, engine::DataFaults& faults, ConfigLookups lookups)
    : paths_(paths), faults_(faults), lookups_(std::move(lookups)) {}

void ConfigValidator::CheckCountryCoverage(std::size_t levelCount, std::size_t countryCount) {
    // More levels than countries is accepted. Ten levels for eleven countries is a fault.
    if (levelCount >= countryCount) return;
    faults_.Add(paths_.File("LevelData.json"), "levels",
                "has " + engine::Counted(levelCount, "entry", "entries") + ", but the world map (" + paths_.WorldMap() + ") has " +
                    engine::Counted(countryCount, "country", "countries") + ": every country needs a level");
}

void ConfigValidator::CheckCardPlaces(int cardPlaces) {
    const std::size_t places = lookups_.battleCardPlaces;
    // A layout count of 0 or a cardPlaces that was not read leaves nothing to compare. Testing for
    // a positive value first also keeps a negative one from turning into a huge number in the
    // cast. Otherwise the two must be equal: 5 against a layout of 6 is a fault, and so is 7.
    if (places == 0 || cardPlaces <= 0 || static_cast<std::size_t>(cardPlaces) == places) return;
    // The panel deals a turn's cards onto the layout's places one by one: a place more than the
    // layout has cannot be shown, and one fewer leaves a place of the layout never dealt.
    faults_.Add(paths_.File("LevelData.json"), "cardPlaces",
                "is " + std::to_string(cardPlaces) + ", but the battle's puzzle panel (cards.places in " +
                    lookups_.battleLayoutFile + ") has " + engine::Counted(places, "card place", "card places"));
}

void ConfigValidator::CheckLevel(std::size_t levelIndex, const LevelData::InnerLevelData& level,
                                 const ConfigRecordReader::LevelAssetNames& names) {
    // Comes before the early return below, because the boss template can be checked even when the
    // level's waves are not loaded.
    CheckTemplate(paths_.File("LevelData.json"), Indexed("levels", levelIndex) + ".bossTemplate", "boss",
                  level.bossTemplate);
    // The waves decide how many turns a level has, so without them neither cards nor dice can be
    // judged. Cards and dice are then tested apart, so that one missing asset does not hide a
    // fault in the other.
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
    // Entries beyond the need are accepted. With 10 entries and a need of 11 the message speaks of
    // turn indexes 0 to 10. A need of 0 returns here, which keeps need - 1 below from wrapping
    // round.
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
        std::size_t monsters = 0;
        // Counts a negative number as 0; cast directly to the unsigned type it would become
        // enormous and spoil the sum.
        for (const auto& group : groups) monsters += static_cast<std::size_t>(std::max(group.enemyNumber, 0));
        // A wave without groups sums to 0 and fails too, since the range starts at 1. The text
        // from Violation is dereferenced only after Contains has refused the same sum.
        if (!ConfigRanges::kWaveMonsters.Contains(static_cast<double>(monsters)))
            faults_.Add(file, Indexed("waves", w) + ".waveEnemies",
                        "has " + engine::Counted(monsters, "monster", "monsters") + " in all, " +
                            *ConfigRanges::kWaveMonsters.Violation(static_cast<double>(monsters)) + " in a wave");
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const EnemyMonsterType type = groups[g].enemyType;
            // Reported once per group, so a type missing from the list and used by three groups
            // gives three faults, each at its own place.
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
        // A cardPlaces of 0 means that the number could not be read, and the comparison is
        // skipped. Fewer cards than places are fine; 7 cards for 6 places are not.
        if (cardPlaces > 0 && infos.size() > static_cast<std::size_t>(cardPlaces))
            faults_.Add(file, turn + ".cardInfos",
                        "has " + engine::Counted(infos.size(), "card", "cards") + ", but the puzzle panel has " +
                            engine::Counted(static_cast<std::size_t>(cardPlaces), "card place", "card places") + " (cardPlaces in " +
                            paths_.File("LevelData.json") + ")");
        for (std::size_t i = 0; i < infos.size(); ++i) {
            const std::string card = turn + "." + Indexed("cardInfos", i);
            // List keeps entries that have faults, so i is the card's true position in the file.
            // Indexes 0, 1, 1 give one fault, at the third card: "is 1, must equal its position
            // 2".
            if (infos[i].cardIndex != static_cast<int>(i))
                faults_.Add(file, card + ".cardIndex",
                            "is " + std::to_string(infos[i].cardIndex) + ", must equal its position " +
                                std::to_string(i));
            // Without soldier data the kinds cannot be looked up, and the test is skipped rather
            // than failing for every card.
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
        // emplace leaves an existing entry alone, so the map keeps the first position of a kind.
        // If one kind stands at 0, 2 and 4, both later entries are reported as listed already at
        // soldiers[0].
        auto [it, isNew] = firstEntry.emplace(soldier.type, i);
        // Each upgrade-file line belongs to one entry; a second entry of a kind would carry stats
        // that no soldier ever gets.
        if (!isNew)
            faults_.Add(file, entry + ".type",
                        std::string(engine::EnumName(soldier.type)) + " is listed already at " + Indexed("soldiers", it->second));
        CheckTemplate(file, entry + ".soldierTemplate", "soldier", soldier.soldierTemplate);
        CheckSprite(file, entry + ".soldierSprite", soldier.soldierSprite);
    }
}

void ConfigValidator::CheckUpgradeData(const UpgradeData& data, const SoldierData* soldierData) {
    const std::string file = paths_.File("UpgradeData.json");
    for (std::size_t i = 0; i < data.upgradeInfos.size(); ++i)
        CheckSprite(file, Indexed("upgradeInfos", i) + ".icon", data.upgradeInfos[i].icon);
    // The icons above need no other record; the totals below start from the soldiers' own stats
    // and cannot be formed without them.
    if (!soldierData) return;
    using Info = SoldierData::SoldierDetailedInfo;
    // Ties an upgrade type to the stat it raises. The pointer to member lets a single loop read
    // whichever stat the row names, instead of repeating the sum for each.
    struct Stat {
        UpgradeType type;
        const char* name;
        engine::NumberLimits range;
        float Info::*value;
    };
    // An upgrade type without a row here has its total left unchecked, so a new type that raises a
    // stat needs one, with the range its reader uses.
    const Stat stats[] = {
        {UpgradeType::HEALTH, "healthAmount", ConfigRanges::kHealth, &Info::healthAmount},
        {UpgradeType::DEFENSE, "armourAmount", ConfigRanges::kArmour, &Info::armourAmount},
        {UpgradeType::ATTACK, "damageAmount", ConfigRanges::kDamage, &Info::damageAmount},
        {UpgradeType::SPEED, "attackSpeed", ConfigRanges::kAttackSpeed, &Info::attackSpeed},
    };
    for (const Stat& stat : stats) {
        std::size_t count = 0;
        // The plain sum of the amounts, used only in the message. The test relies on reached
        // below, which starts from the soldier's own value and may round differently.
        float added = 0.0f;
        for (const auto& upgrade : data.upgradeInfos)
            if (upgrade.type == stat.type) {
                ++count;
                added += upgrade.amount;
            }
        // Without upgrades of this type the stats stay as they were read, and the reader has
        // tested them against the same range.
        if (count == 0) continue;
        // Summed as the upgrade manager sums them, one purchase after the other in single
        // precision, so that what passes here is exactly what the upgrade file may hold.
        std::size_t top = 0;
        float most = 0.0f;
        for (std::size_t s = 0; s < soldierData->soldiers.size(); ++s) {
            // Starts from the soldier's own value and adds the amounts in file order. An
            // attackSpeed of 1.5 with nine upgrades of 1 reaches 10.5, above the limit of 10.
            float reached = soldierData->soldiers[s].soldierDetailedInfo.*stat.value;
            for (const auto& upgrade : data.upgradeInfos)
                if (upgrade.type == stat.type) reached += upgrade.amount;
            // The first soldier sets the mark and a later one has to exceed it, so on a tie the
            // earlier soldier is named.
            if (s == 0 || !(reached <= most)) {
                top = s;
                most = reached;
            }
        }
        // The empty list must be ruled out before soldiers[top] is read, as top is then still 0
        // and points at nothing. Testing the highest soldier is enough to find a broken upper
        // limit, and gives at most one fault per stat.
        if (soldierData->soldiers.empty() || stat.range.Contains(most)) continue;
        const auto& soldier = soldierData->soldiers[top];
        const std::string kind(engine::EnumName(stat.type));
        faults_.Add(file, "upgradeInfos",
                    "its " + engine::Counted(count, kind + " upgrade", kind + " upgrades") + " add " +
                        engine::FloatText(added) + " to " + stat.name + ": " + soldier.name + " (" +
                        Indexed("soldiers", top) + " of " + paths_.File("SoldierData.json") + ") reaches " +
                        engine::FloatText(most) + " with them all, and " + stat.name + " " +
                        *stat.range.Violation(most));
    }
}

void ConfigValidator::CheckTutorialMessages(const std::string& fileName, const TutorialMessageData& data) {
    const std::string file = paths_.File(fileName);
    const std::size_t count = data.messages.size();
    std::map<int, std::size_t> firstWithIndex;
    for (std::size_t i = 0; i < count; ++i) {
        const int index = data.messages[i].messageIndex;
        const std::string path = Indexed("messages", i) + ".messageIndex";
        // The sign is tested before the cast, which would turn -1 into a huge index. Inside the
        // loop there is at least one message, so count - 1 cannot wrap round.
        if (index < 0 || static_cast<std::size_t>(index) >= count) {
            faults_.Add(file, path,
                        "is " + std::to_string(index) + ", must be from 0 to " + std::to_string(count - 1) + " (" +
                            engine::Counted(count, "message", "messages") + ")");
            // An index out of range is not entered in the map, so a repeat of it is reported for
            // its range again and not as a duplicate.
            continue;
        }
        auto [first, isNew] = firstWithIndex.emplace(index, i);
        // Together with the range test this also finds gaps: as many indexes as messages, all in
        // range and all different, must fill 0 to count - 1. With 0, 2, 2 the missing 1 shows up
        // as the duplicate at messages[2].
        if (!isNew)
            faults_.Add(file, path,
                        "is " + std::to_string(index) + ", given already at " + Indexed("messages", first->second) +
                            ": every message needs an index of its own");
    }
}

void ConfigValidator::CheckTemplate(const std::string& file, const std::string& path, std::string_view kind,
                                    const std::string& name) {
    // An unset lookup turns the check off. An empty name is passed over because the readers refuse
    // it already under TextRule::NonEmpty, and a second fault at the same place would add nothing.
    // The kind goes both to the lookup and into the message.
    if (!lookups_.templateExists || name.empty() || lookups_.templateExists(kind, name)) return;
    faults_.Add(file, path, "no " + std::string(kind) + " template named \"" + name + "\"");
}

void ConfigValidator::CheckSprite(const std::string& file, const std::string& path, const std::string& name) {
    // Follows the same rules as CheckTemplate; spriteFiles serves only to tell the reader of the
    // message where the sprite was sought.
    if (!lookups_.spriteExists || name.empty() || lookups_.spriteExists(name)) return;
    faults_.Add(file, path, "no sprite named \"" + name + "\" in " + lookups_.spriteFiles);
}

}  // namespace game
