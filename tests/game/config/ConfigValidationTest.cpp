// Loading and checking a configuration directory: a small valid configuration loads clean, and
// each break of it gives a fault that names the file, the place inside it and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/config/ConfigCheck.h"
#include "game/config/GameConfigLoader.h"
#include "support/JoinedLines.h"
#include "support/TempDataDir.h"

using namespace game;
using Json = nlohmann::ordered_json;

namespace {

// A small valid configuration: one country, one level of two waves with the boss before the
// second (three turns), two soldier kinds. Tests break it, write it out and load it.
class ConfigFixture {
public:
    // The files agree with each other, and a change to one may need a change to others. Two waves
    // and a boss make three turns, so cards and dice have three entries each; two cards a turn fit
    // the two card places; both recruited kinds have a soldier entry; one country needs one level.
    ConfigFixture() {
        files["scenes/WorldMap.json"] = Json::parse(R"({"countries": [{"name": "Valoria", "countryIndex": 0}]})");
        // "L1" is the bare asset name. It stands for L1.json in three different directories, one
        // for each kind of asset.
        files["config/LevelData.json"] = Json::parse(R"({"cardPlaces": 2, "levels": [
            {"waveData": "L1", "bossTemplate": "Boss01", "cardData": "L1", "diceData": "L1"}]})");
        // The groups hold 2 + 1 + 3 = 6 monsters, the number that the summary test expects. The
        // one listed enemy type is the one that every group uses.
        files["config/EnemyWaveData/L1.json"] = Json::parse(R"({"enemyTypes": ["Monster01_Small"], "waves": [
            {"hasBossBeforeThisWave": false, "rewardMoneyAmount": 10, "waveEnemies": [
                {"waitingTime": 1, "enemyNumber": 2, "enemyType": "Monster01_Small"}]},
            {"hasBossBeforeThisWave": true, "rewardMoneyAmount": 20, "waveEnemies": [
                {"waitingTime": 0, "enemyNumber": 1, "enemyType": "Monster01_Small"},
                {"waitingTime": 2.5, "enemyNumber": 3, "enemyType": "Monster01_Small"}]}]})");
        // The first card asks for a single 3 and leaves its second slot at 0, so a turn has one
        // card with one slot and one card with two.
        const Json card = Json::parse(R"({"soldierType": "Archer", "cardIndex": 0, "dice_1_Number": 3,
            "is_dice_1_special": false, "dice_2_Number": 0, "is_dice_2_special": false})");
        // The copy changes its kind, its position and its second slot, and keeps the first slot's
        // 3. Its cardIndex has to be 1 because it stands second in the list.
        Json second = card;
        second["soldierType"] = "Swordsman";
        second["cardIndex"] = 1;
        second["dice_2_Number"] = 4;
        second["is_dice_2_special"] = true;
        Json turn = {{"cardInfos", Json::array({card, second})}};
        // Json values are copied, so the three turns are independent: a test can break cards[2]
        // and leave cards[0] and cards[1] whole.
        files["config/CardData/L1.json"] = {{"cards", Json::array({turn, turn, turn})}};
        // One special roll a turn gives three rolls in all over the three dice entries.
        const Json dice = Json::parse(R"({"standartDiceInfo": {"dice_1_Number": 3, "dice_2_Number": 5},
            "diceInfos": [{"dice_1_Number": 4, "dice_2_Number": 6}]})");
        files["config/DiceData/L1.json"] = {{"dices", Json::array({dice, dice, dice})}};
        // Later tests calculate with these stats: both attack speeds are 1, and the healths are 80
        // and 120. Changing them moves the results of the upgrade sums in the range test.
        files["config/SoldierData.json"] = Json::parse(R"({"soldiers": [
            {"type": "Archer", "name": "Archer", "soldierTemplate": "Archer", "soldierSprite": "Icon_Archer",
             "soldierDetailedInfo": {"healthAmount": 80, "armourAmount": 5, "damageAmount": 10, "attackSpeed": 1}},
            {"type": "Swordsman", "name": "Swordsman", "soldierTemplate": "Swordsman", "soldierSprite": "Icon_Swordsman",
             "soldierDetailedInfo": {"healthAmount": 120, "armourAmount": 15, "damageAmount": 12, "attackSpeed": 1}}]})");
        files["config/UpgradeData.json"] = Json::parse(R"({"upgradeInfos": [
            {"type": "HEALTH", "icon": "Icon_Health", "amount": 10, "price": 40},
            {"type": "SPEED", "icon": "Icon_Speed", "amount": 0.05, "price": 60}]})");
        // The messages are stored in reverse order, so a lookup by position would return the wrong
        // text for both indexes.
        files["config/TutorialMessageData.json"] = Json::parse(R"({"messages": [
            {"messageIndex": 1, "message": "Second text."}, {"messageIndex": 0, "message": "Tap ROLL."}]})");
        files["config/MainMenuTutorialMessageData.json"] = Json::parse(R"({"messages": []})");
    }

    // at() throws for a name that is not in the map, so a mistyped file name fails the test
    // instead of quietly adding a new file. It throws as well for a file that was erased before.
    Json& operator[](const std::string& file) { return files.at(file); }

    // Writes every file (a raw text in place of its JSON where one is set) and loads the result.
    GameConfigLoader::Result Load(const GameConfigLoader::Options& options = {}) {
        // Everything is written anew at each call, so a break must be made before Load, and one
        // fixture can be changed and loaded again.
        Write();
        return LoadGameConfig(ConfigDir(), options);
    }
    // Raw texts are written last and so win over JSON of the same name. Files already on disk but
    // no longer in either map are not deleted; a test that erases one after a Write has to remove
    // it from disk itself.
    void Write() {
        for (const auto& [name, json] : files) WriteText(name, json.dump(2));
        for (const auto& [name, text] : rawTexts) WriteText(name, text);
    }
    // The loader is given this subdirectory alone and still reads scenes/WorldMap.json, which lies
    // beside it. The fixture has to keep the two directories as neighbours.
    std::string ConfigDir() const { return dir.File("config"); }
    std::string Path(const std::string& file) const { return dir.File(file); }

    // Keyed by the path relative to the fixture's directory, with forward slashes. Erasing an
    // entry before the first write is how a test makes a file missing.
    std::map<std::string, Json> files;
    // For content that a Json value cannot hold, such as broken syntax, a key given twice or
    // extreme nesting.
    std::map<std::string, std::string> rawTexts;
    test::TempDataDir dir;

private:
    // The directories are made first because an ofstream creates the file but not its parents. The
    // stream is a temporary, so it is flushed and closed at the end of its statement, before the
    // loader opens the file.
    void WriteText(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir.path() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
};

using test::Joined;

// The path of a JSON pointer as the fault messages write it: /cards/0/cardInfos -> cards[0].cardInfos.
std::string MessagePath(const Json::json_pointer& pointer) {
    std::string path;
    std::istringstream parts(pointer.to_string());
    std::string part;
    // A pointer's text starts with '/', so the first part is empty; it is read and dropped here.
    std::getline(parts, part, '/');
    while (std::getline(parts, part, '/')) {
        // A part made of digits is taken for a list index. For /cards/0/cardInfos the path grows
        // from "cards" to "cards[0]" to "cards[0].cardInfos", with no dot before a bracket or at
        // the start. The empty test is needed because all_of is true for an empty part. A record
        // field named with digits alone would be written wrongly.
        if (!part.empty() && std::all_of(part.begin(), part.end(), ::isdigit))
            path += "[" + part + "]";
        else
            path += (path.empty() ? "" : ".") + part;
    }
    return path;
}

// Walks the tree depth first and collects lists and objects as well as plain values: {"a": [1]}
// gives /a and /a/0. The root is left out, since its pointer is empty and names no place inside
// the file.
void CollectPointers(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    if (!at.empty()) out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) CollectPointers(it.value(), at / it.key(), out);
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) CollectPointers(j[i], at / i, out);
}

}  // namespace

TEST(ConfigLoadTest, TheFixtureLoadsCleanAndLevelsShareTheirAssets) {
    ConfigFixture fx;
    // The second level is a copy that names the same three assets. Having more levels than
    // countries is accepted; having fewer is a fault.
    fx["config/LevelData.json"]["levels"].push_back(fx["config/LevelData.json"]["levels"][0]);
    auto result = fx.Load();
    // Has to be an ASSERT: the next line dereferences the configuration, which is there to read
    // only after a load without faults.
    ASSERT_TRUE(result.Ok()) << Joined(result.faults);
    const GameConfig& config = *result.config;
    EXPECT_EQ(config.cardPlaces, 2);
    ASSERT_EQ(config.levelData.levels.size(), 2u);
    const auto& level = config.levelData.levels[0];
    EXPECT_EQ(level.bossTemplate, "Boss01");
    // Guards the dereferences that follow: all three asset names must have been resolved to loaded
    // records.
    ASSERT_TRUE(level.waveData && level.cardData && level.diceData);
    EXPECT_EQ(level.waveData->GetBossWaveCounter(), 1);
    // The second wave's second group, so the value proves that order is kept at both levels of
    // nesting. 2.5 has an exact binary form and can be compared directly.
    EXPECT_EQ(level.waveData->waves[1].waveEnemies[1].waitingTime, 2.5f);
    EXPECT_EQ(level.cardData->cards[0].cardInfos[1].dice_2_Number, 4);
    EXPECT_TRUE(level.cardData->cards[0].cardInfos[1].is_dice_2_special);
    EXPECT_EQ(level.diceData->dices[2].diceInfos[0].dice_2_Number, 6);
    EXPECT_EQ(config.upgradeData.upgradeInfos[1].type, UpgradeType::SPEED);
    // 0.05 has no exact binary form, so the loaded number must round to the very float that the
    // literal gives.
    EXPECT_EQ(config.upgradeData.upgradeInfos[1].amount, 0.05f);
    EXPECT_EQ(config.soldierData.GetSoldierSprite(SoldierType::Swordsman), "Icon_Swordsman");
    // Texts are asked for by their index, not their position.
    EXPECT_EQ(config.tutorialMessageData.GetMessage(0), "Tap ROLL.");
    // The text at index 1 comes first in the file, so this holds only if messageIndex decides.
    EXPECT_EQ(config.tutorialMessageData.GetMessage(1), "Second text.");
    EXPECT_EQ(config.worldMap.countries.at(0).name, "Valoria");
    // One asset named by two levels is loaded once and shared.
    EXPECT_EQ(config.levelData.levels[1].cardData, level.cardData);
    // Two levels name L1 and the configuration still holds one card record, so a change made
    // through one level would be seen by the other.
    EXPECT_EQ(config.cardData.size(), 1u);
}

// A card is refused when both of its numbers are 0, not when the first one is. This card changes
// from (3, 0) to (0, 4) and still counts as one slot.
TEST(ConfigLoadTest, AOneSlotCardMayNameItsNumberInEitherSlot) {
    ConfigFixture fx;
    auto& card = fx["config/CardData/L1.json"]["cards"][2]["cardInfos"][0];
    card["dice_1_Number"] = 0;
    card["dice_2_Number"] = 4;
    auto result = fx.Load();
    ASSERT_TRUE(result.Ok()) << Joined(result.faults);
    EXPECT_EQ(result.config->levelData.levels[0].cardData->cards[2].cardInfos[0].GetNumberOfDiceSlots(), 1);
}

// Without the flag the two waves reach turn indexes 0 and 1 only. The third entry is cut from
// cards and dice alike to show that two are then enough; with the boss left in, each cut would be
// a fault.
TEST(ConfigLoadTest, ALevelWithoutABossNeedsOneTurnPerWave) {
    ConfigFixture fx;
    fx["config/EnemyWaveData/L1.json"]["waves"][1]["hasBossBeforeThisWave"] = false;
    fx["config/CardData/L1.json"]["cards"].erase(2);
    fx["config/DiceData/L1.json"]["dices"].erase(2);
    auto result = fx.Load();
    EXPECT_TRUE(result.Ok()) << Joined(result.faults);
}

// One way to spoil the fixture and the message it must cause. The change has to produce exactly
// one fault, so any side effect on other checks must be avoided inside breakIt. The lambdas
// capture the file names of their test by reference and may not outlive it.
struct FaultCase {
    const char* name;
    std::function<void(ConfigFixture&)> breakIt;
    const char* file;  // relative to the fixture's directory
    const char* path;  // inside the file; empty for the file as a whole
    const char* what;  // part of the message
};

// The fixture broken by the case is refused with exactly the case's fault.
void ExpectTheFault(const FaultCase& c, const GameConfigLoader::Options& options = {}) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps one case's break out of the next.
    ConfigFixture fx;
    c.breakIt(fx);
    auto result = fx.Load(options);
    EXPECT_FALSE(result.Ok());
    // Requiring a single fault shows that the break sets off no follow-on messages, and it
    // protects the access to faults[0] below.
    ASSERT_EQ(result.faults.size(), 1u) << Joined(result.faults);
    const std::string& fault = result.faults[0];
    // The expected start is "<full path>: <place>: ", for example one ending in
    // "config/CardData/L1.json: cards[0].cardInfos[0].dice3Number: ". For a fault of the whole
    // file the place is left out together with its colon.
    std::string where = fx.Path(c.file) + ": ";
    if (*c.path) where += std::string(c.path) + ": ";
    // rfind with position 0 can match at the very start alone, so this is a starts-with test;
    // finding the path later in the message does not count.
    EXPECT_EQ(fault.rfind(where, 0), 0u) << fault << "\nexpected to start with " << where;
    EXPECT_NE(fault.find(c.what), std::string::npos) << fault << "\nexpected to say " << c.what;
}

// `n` copies of the list's first entry.
Json Copies(const Json& list, std::size_t n) { return Json(std::vector<Json>(n, list.at(0))); }

// Each entry spoils one value in one file. Several of the spoiled values are also used by checks
// across files, for example an emptied wave list that no longer fits the number of turns, and
// still a single message at the cause is expected.
TEST(ConfigLoadTest, EachFaultNamesTheFileThePathAndWhatIsWrong) {
    const std::string cards = "config/CardData/L1.json", dice = "config/DiceData/L1.json",
                      waves = "config/EnemyWaveData/L1.json", levels = "config/LevelData.json",
                      soldiers = "config/SoldierData.json", upgrades = "config/UpgradeData.json";
    // The lambdas take auto& and become concrete when they are stored in the std::function of
    // FaultCase. Places are written in the loader's notation, so renaming a record field means
    // changing its cases here too.
    const std::vector<FaultCase> cases = {
        {"card at another position", [&](auto& fx) { fx[cards]["cards"][2]["cardInfos"][1]["cardIndex"] = 0; },
         "config/CardData/L1.json", "cards[2].cardInfos[1].cardIndex", "is 0, must equal its position 1"},
        {"no cards for the last turn", [&](auto& fx) { fx[cards]["cards"].erase(2); }, "config/CardData/L1.json",
         "cards", "has 2 entries, but levels[0] reaches turn indexes 0 to 2 (EnemyWaveData L1: 2 waves and a boss fight): needs 3"},
        {"no dice for the last turn", [&](auto& fx) { fx[dice]["dices"].erase(2); }, "config/DiceData/L1.json",
         "dices", "has 2 entries, but levels[0] reaches turn indexes 0 to 2"},
        {"more cards than card places",
         [&](auto& fx) { fx[cards]["cards"][1]["cardInfos"].push_back(fx[cards]["cards"][1]["cardInfos"][0]);
                         // The added card is a copy of the first and would carry cardIndex 0 at
                         // position 2. Without this line it would give a second fault, about its
                         // position.
                         fx[cards]["cards"][1]["cardInfos"][2]["cardIndex"] = 2; },
         "config/CardData/L1.json", "cards[1].cardInfos", "has 3 cards, but the puzzle panel has 2 card places"},
        {"no slot asks for anything",
         [&](auto& fx) {
             // Both slots are set to 0 so the case does not depend on the fixture's values. The
             // one message is placed at the first slot although both numbers cause it.
             fx[cards]["cards"][0]["cardInfos"][0]["dice_1_Number"] = 0;
             fx[cards]["cards"][0]["cardInfos"][0]["dice_2_Number"] = 0;
         },
         "config/CardData/L1.json", "cards[0].cardInfos[0].dice_1_Number", "is 0 and dice_2_Number is 0 too"},
        {"first slot beyond a die", [&](auto& fx) { fx[cards]["cards"][0]["cardInfos"][0]["dice_1_Number"] = 7; },
         "config/CardData/L1.json", "cards[0].cardInfos[0].dice_1_Number", "is 7, must be from 0 to 6"},
        {"second slot beyond a die", [&](auto& fx) { fx[cards]["cards"][0]["cardInfos"][1]["dice_2_Number"] = 7; },
         "config/CardData/L1.json", "cards[0].cardInfos[1].dice_2_Number", "is 7, must be from 0 to 6"},
        {"recruits a kind without a soldier entry",
         [&](auto& fx) { fx[cards]["cards"][1]["cardInfos"][0]["soldierType"] = "Catapult"; },
         "config/CardData/L1.json", "cards[1].cardInfos[0].soldierType", "Catapult has no entry in"},
        {"standard die of 7", [&](auto& fx) { fx[dice]["dices"][0]["standartDiceInfo"]["dice_2_Number"] = 7; },
         "config/DiceData/L1.json", "dices[0].standartDiceInfo.dice_2_Number", "is 7, must be from 1 to 6"},
        {"special die of 0", [&](auto& fx) { fx[dice]["dices"][1]["diceInfos"][0]["dice_1_Number"] = 0; },
         "config/DiceData/L1.json", "dices[1].diceInfos[0].dice_1_Number", "is 0, must be from 1 to 6"},
        {"no waves", [&](auto& fx) { fx[waves]["waves"] = Json::array(); }, "config/EnemyWaveData/L1.json", "waves",
         "is empty, must have at least 1 entry"},
        {"a wave without groups", [&](auto& fx) { fx[waves]["waves"][1]["waveEnemies"] = Json::array(); },
         "config/EnemyWaveData/L1.json", "waves[1].waveEnemies", "is empty, must have at least 1 entry"},
        {"a group of no monsters", [&](auto& fx) { fx[waves]["waves"][1]["waveEnemies"][1]["enemyNumber"] = 0; },
         "config/EnemyWaveData/L1.json", "waves[1].waveEnemies[1].enemyNumber", "is 0, must be from 1 to 100"},
        {"a negative wait", [&](auto& fx) { fx[waves]["waves"][0]["waveEnemies"][0]["waitingTime"] = -1; },
         "config/EnemyWaveData/L1.json", "waves[0].waveEnemies[0].waitingTime", "is -1, must be from 0 to 120"},
        {"a kind whose pool is not filled",
         [&](auto& fx) { fx[waves]["waves"][1]["waveEnemies"][0]["enemyType"] = "Monster02_Big"; },
         "config/EnemyWaveData/L1.json", "waves[1].waveEnemies[0].enemyType",
         "Monster02_Big is not listed in enemyTypes"},
        {"an unknown monster name",
         [&](auto& fx) { fx[waves]["enemyTypes"][0] = "Monster10_Small"; }, "config/EnemyWaveData/L1.json",
         "enemyTypes[0]", "is \"Monster10_Small\", not an EnemyMonsterType name"},
        {"an enumeration written as a number", [&](auto& fx) { fx[waves]["waves"][0]["waveEnemies"][0]["enemyType"] = 0; },
         "config/EnemyWaveData/L1.json", "waves[0].waveEnemies[0].enemyType", "is 0, must be an EnemyMonsterType name"},
        {"a number as text", [&](auto& fx) { fx[waves]["waves"][0]["rewardMoneyAmount"] = "ten"; },
         "config/EnemyWaveData/L1.json", "waves[0].rewardMoneyAmount", "is \"ten\", must be a number"},
        {"a fraction for a whole number", [&](auto& fx) { fx[waves]["waves"][0]["waveEnemies"][0]["enemyNumber"] = 1.5; },
         "config/EnemyWaveData/L1.json", "waves[0].waveEnemies[0].enemyNumber", "is 1.5, must be a whole number"},
        {"a flag as text", [&](auto& fx) { fx[waves]["waves"][0]["hasBossBeforeThisWave"] = "yes"; },
         "config/EnemyWaveData/L1.json", "waves[0].hasBossBeforeThisWave", "must be true or false"},
        {"a missing field", [&](auto& fx) { fx[cards]["cards"][0]["cardInfos"][1].erase("is_dice_2_special"); },
         "config/CardData/L1.json", "cards[0].cardInfos[1].is_dice_2_special", "is missing"},
        {"a field the record does not have", [&](auto& fx) { fx[cards]["cards"][0]["cardInfos"][0]["dice3Number"] = 2; },
         "config/CardData/L1.json", "cards[0].cardInfos[0].dice3Number", "unknown field"},
        {"a soldier kind listed twice", [&](auto& fx) { fx[soldiers]["soldiers"].push_back(fx[soldiers]["soldiers"][0]); },
         "config/SoldierData.json", "soldiers[2].type", "Archer is listed already at soldiers[0]"},
        {"a soldier without health",
         [&](auto& fx) { fx[soldiers]["soldiers"][0]["soldierDetailedInfo"]["healthAmount"] = 0; },
         "config/SoldierData.json", "soldiers[0].soldierDetailedInfo.healthAmount", "is 0, must be more than 0"},
        {"a soldier without a picture", [&](auto& fx) { fx[soldiers]["soldiers"][1]["soldierSprite"] = ""; },
         "config/SoldierData.json", "soldiers[1].soldierSprite", "is empty"},
        {"a negative price", [&](auto& fx) { fx[upgrades]["upgradeInfos"][1]["price"] = -5; }, "config/UpgradeData.json",
         "upgradeInfos[1].price", "is -5, must be from 0 to 1000000"},
        {"an upgrade that adds nothing", [&](auto& fx) { fx[upgrades]["upgradeInfos"][0]["amount"] = 0; },
         "config/UpgradeData.json", "upgradeInfos[0].amount", "is 0, must be more than 0"},
        {"an unknown upgrade kind", [&](auto& fx) { fx[upgrades]["upgradeInfos"][0]["type"] = "POWER"; },
         "config/UpgradeData.json", "upgradeInfos[0].type",
         "is \"POWER\", not an UpgradeType name (one of HEALTH, ATTACK, DEFENSE, SPEED)"},
        {"a country without a level",
         [&](auto& fx) { fx["scenes/WorldMap.json"]["countries"].push_back({{"name", "Drakmoor"}, {"countryIndex", 1}}); },
         "config/LevelData.json", "levels", "has 1 entry, but the world map"},
        {"a world map without countries", [&](auto& fx) { fx["scenes/WorldMap.json"]["countries"] = Json::array(); },
         "scenes/WorldMap.json", "countries", "is empty, must have at least 1 entry"},
        {"a level naming no file", [&](auto& fx) { fx[levels]["levels"][0]["cardData"] = "L9"; }, "config/LevelData.json",
         "levels[0].cardData", "names \"L9\", but there is no file"},
        {"a level naming a path", [&](auto& fx) { fx[levels]["levels"][0]["waveData"] = "../L1"; },
         "config/LevelData.json", "levels[0].waveData", "must be a plain asset name"},
        {"a level without a boss template", [&](auto& fx) { fx[levels]["levels"][0]["bossTemplate"] = ""; },
         "config/LevelData.json", "levels[0].bossTemplate", "is empty"},
        {"no card places", [&](auto& fx) { fx[levels]["cardPlaces"] = 0; }, "config/LevelData.json", "cardPlaces",
         "is 0, must be from 1 to 12"},
        {"a file that is a list", [&](auto& fx) { fx[levels] = Json::array({1, 2}); }, "config/LevelData.json", "",
         "is a list, must be an object"},
        {"a missing file", [&](auto& fx) { fx.files.erase("config/UpgradeData.json"); }, "config/UpgradeData.json", "",
         "file is missing"},
        {"a tutorial message beyond the list",
         [&](auto& fx) { fx["config/TutorialMessageData.json"]["messages"][0]["messageIndex"] = 2; },
         "config/TutorialMessageData.json", "messages[0].messageIndex", "is 2, must be from 0 to 1 (2 messages)"},
        {"a tutorial message before the list",
         [&](auto& fx) { fx["config/TutorialMessageData.json"]["messages"][1]["messageIndex"] = -1; },
         "config/TutorialMessageData.json", "messages[1].messageIndex", "is -1, must be from 0 to 1"},
        {"a main menu message in an empty list",
         [&](auto& fx) { fx["config/MainMenuTutorialMessageData.json"]["messages"] = Json::parse(R"([{"messageIndex": 1, "message": "x"}])"); },
         "config/MainMenuTutorialMessageData.json", "messages[0].messageIndex", "is 1, must be from 0 to 0 (1 message)"},
        {"a key given twice", [&](auto& fx) {
             // A Json object holds a key once, so a repeated key can be produced with raw text
             // only. Both lists are empty, which is allowed for upgrades, so the repeat is the one
             // fault.
             fx.files.erase("config/UpgradeData.json");
             fx.rawTexts["config/UpgradeData.json"] = R"({"upgradeInfos": [], "upgradeInfos": []})";
         }, "config/UpgradeData.json", "upgradeInfos", "is given twice in one object"},
    };
    // The cases call back into the strings above, so they have to run inside this test.
    for (const FaultCase& c : cases) ExpectTheFault(c);
}

TEST(ConfigRangeTest, EveryCountTimeSpeedAndAmountIsHeldToItsRangeAndAFaultNamesTheRange) {
    // Each of these passed the check once and then hung the game, flooded it or broke its saves.
    const std::string waves = "config/EnemyWaveData/L1.json", soldiers = "config/SoldierData.json",
                      upgrades = "config/UpgradeData.json", tutorial = "config/TutorialMessageData.json";
    // The return type is written out because a lambda without it would return a copy, and the case
    // would then change that copy and load an unbroken fixture. It reaches the Archer's stats, the
    // first soldier.
    auto stats = [&](ConfigFixture& fx) -> Json& { return fx[soldiers]["soldiers"][0]["soldierDetailedInfo"]; };
    // Values come from both sides of a range where both matter, such as an attack speed of 1e30
    // and of 1e-30. Huge powers of ten also pin how the message prints them: 1e30 is shown as
    // 1e+30.
    const std::vector<FaultCase> cases = {
        {"a group of a million monsters", [&](auto& fx) { fx[waves]["waves"][0]["waveEnemies"][0]["enemyNumber"] = 1000000; },
         "config/EnemyWaveData/L1.json", "waves[0].waveEnemies[0].enemyNumber", "is 1000000, must be from 1 to 100"},
        {"a wave of too many monsters in all",
         [&](auto& fx) {
             // A reference into the fixture's tree, so the assignment two lines down replaces the
             // list that will be written.
             Json& groups = fx[waves]["waves"][1]["waveEnemies"];
             // 100 is the most that a single group may hold. Four such groups are each valid, and
             // just their sum of 400 breaks the limit of 300 for a wave.
             groups[0]["enemyNumber"] = 100;
             groups = Copies(groups, 4);
         },
         "config/EnemyWaveData/L1.json", "waves[1].waveEnemies", "has 400 monsters in all, must be from 1 to 300 in a wave"},
        {"too many groups in a wave",
         [&](auto& fx) { fx[waves]["waves"][0]["waveEnemies"] = Copies(fx[waves]["waves"][0]["waveEnemies"], 51); },
         "config/EnemyWaveData/L1.json", "waves[0].waveEnemies", "has 51 entries, must have at most 50 entries"},
        {"a wait of 1e30 seconds", [&](auto& fx) { fx[waves]["waves"][1]["waveEnemies"][1]["waitingTime"] = 1e30; },
         "config/EnemyWaveData/L1.json", "waves[1].waveEnemies[1].waitingTime", "is 1e+30, must be from 0 to 120"},
        {"a reward beyond its range", [&](auto& fx) { fx[waves]["waves"][0]["rewardMoneyAmount"] = 1000000000; },
         "config/EnemyWaveData/L1.json", "waves[0].rewardMoneyAmount", "is 1000000000, must be from 0 to 100000"},
        {"an attack speed of 1e30", [&](auto& fx) { stats(fx)["attackSpeed"] = 1e30; }, "config/SoldierData.json",
         "soldiers[0].soldierDetailedInfo.attackSpeed", "is 1e+30, must be from 0.1 to 10"},
        {"an attack speed of 1e-30", [&](auto& fx) { stats(fx)["attackSpeed"] = 1e-30; }, "config/SoldierData.json",
         "soldiers[0].soldierDetailedInfo.attackSpeed", "is 1e-30, must be from 0.1 to 10"},
        {"a health beyond its range", [&](auto& fx) { stats(fx)["healthAmount"] = 3e38; }, "config/SoldierData.json",
         "soldiers[0].soldierDetailedInfo.healthAmount", "is 3e+38, must be more than 0 and at most 100000"},
        {"an armour beyond its range", [&](auto& fx) { stats(fx)["armourAmount"] = 20000; }, "config/SoldierData.json",
         "soldiers[0].soldierDetailedInfo.armourAmount", "is 20000, must be from 0 to 10000"},
        {"a damage beyond its range", [&](auto& fx) { stats(fx)["damageAmount"] = 100000; }, "config/SoldierData.json",
         "soldiers[0].soldierDetailedInfo.damageAmount", "is 100000, must be from 0 to 10000"},
        {"an upgrade amount of 3e38", [&](auto& fx) { fx[upgrades]["upgradeInfos"][0]["amount"] = 3e38; },
         "config/UpgradeData.json", "upgradeInfos[0].amount", "is 3e+38, must be more than 0 and at most 1000"},
        {"a price beyond its range", [&](auto& fx) { fx[upgrades]["upgradeInfos"][1]["price"] = 1e30; },
         "config/UpgradeData.json", "upgradeInfos[1].price", "is 1e+30, must be from 0 to 1000000"},
        {"20 000 upgrades", [&](auto& fx) { fx[upgrades]["upgradeInfos"] = Copies(fx[upgrades]["upgradeInfos"], 20000); },
         "config/UpgradeData.json", "upgradeInfos", "has 20000 entries, must have at most 100 entries"},
        {"upgrades that raise a stat beyond its range",
         [&](auto& fx) {
             // Both amounts are valid alone; the fault lies in the sum. Two SPEED upgrades of 5
             // take an attack speed of 1 to 11, above the limit of 10. Both soldiers would pass
             // the limit, but one message is expected and it names the Archer, the first of them.
             Json& track = fx[upgrades]["upgradeInfos"];
             track[1]["amount"] = 5;
             // Copies the entry after its amount was changed, so the order of these two lines
             // matters: the other way round the sum would be 5 + 0.05.
             track.push_back(track[1]);
         },
         "config/UpgradeData.json", "upgradeInfos",
         "its 2 SPEED upgrades add 10 to attackSpeed: Archer (soldiers[0] of "},
        {"too many card places", [&](auto& fx) { fx["config/LevelData.json"]["cardPlaces"] = 13; }, "config/LevelData.json",
         "cardPlaces", "is 13, must be from 1 to 12"},
        {"too many levels",
         [&](auto& fx) { fx["config/LevelData.json"]["levels"] = Copies(fx["config/LevelData.json"]["levels"], 101); },
         "config/LevelData.json", "levels", "has 101 entries, must have at most 100 entries"},
        {"too many waves", [&](auto& fx) { fx[waves]["waves"] = Copies(fx[waves]["waves"], 51); },
         "config/EnemyWaveData/L1.json", "waves", "has 51 entries, must have at most 50 entries"},
        {"too many turns of cards",
         [&](auto& fx) { fx["config/CardData/L1.json"]["cards"] = Copies(fx["config/CardData/L1.json"]["cards"], 101); },
         "config/CardData/L1.json", "cards", "has 101 entries, must have at most 100 entries"},
        {"too many special rolls in a turn",
         [&](auto& fx) {
             // The last turn is used, so the place in the message shows that the limit is checked
             // for each turn and not just for the first.
             Json& rolls = fx["config/DiceData/L1.json"]["dices"][2]["diceInfos"];
             rolls = Copies(rolls, 21);
         },
         "config/DiceData/L1.json", "dices[2].diceInfos", "has 21 entries, must have at most 20 entries"},
        {"too many tutorial messages", [&](auto& fx) { fx[tutorial]["messages"] = Copies(fx[tutorial]["messages"], 101); },
         "config/TutorialMessageData.json", "messages", "has 101 entries, must have at most 100 entries"},
        {"tutorial messages that all claim index 0", [&](auto& fx) { fx[tutorial]["messages"][0]["messageIndex"] = 0; },
         "config/TutorialMessageData.json", "messages[1].messageIndex",
         "is 0, given already at messages[0]: every message needs an index of its own"},
    };
    // The refusals come first; what follows loads values that sit exactly on the limits, so a
    // range that is one step too narrow fails as well.
    for (const FaultCase& c : cases) ExpectTheFault(c);

    // The edges of the ranges are in them.
    ConfigFixture fx;
    // This is the wave with the boss. Its first group is pushed to the top of both its ranges, and
    // three copies of it then give 3 * 100 = 300, the most that a wave may hold.
    Json& groups = fx["config/EnemyWaveData/L1.json"]["waves"][1]["waveEnemies"];
    groups[0]["enemyNumber"] = 100;
    groups[0]["waitingTime"] = 120;
    groups = Copies(groups, 3);  // 300 monsters in all
    fx["config/EnemyWaveData/L1.json"]["waves"][0]["rewardMoneyAmount"] = 100000;
    // More places than cards are fine: each turn still has two cards for these twelve places.
    fx["config/LevelData.json"]["cardPlaces"] = 12;
    Json& swordsman = fx["config/SoldierData.json"]["soldiers"][1]["soldierDetailedInfo"];
    // Health is checked after all upgrades are added: 99990 + 10 = 100000, which is the limit
    // itself. A start value of 100000 would be refused here because of the upgrade.
    swordsman["healthAmount"] = 100000 - 10;  // with the HEALTH upgrade
    // The lowest speed allowed. With the SPEED upgrade of 9 set below it ends at 9.1, still under
    // 10.
    swordsman["attackSpeed"] = 0.1;
    Json& track = fx["config/UpgradeData.json"]["upgradeInfos"];
    track[1]["amount"] = 9;  // the Archer's attack speed of 1 reaches 10
    track[0]["price"] = 1000000;
    // Twenty special rolls in one turn is the limit; the case above fails with 21.
    fx["config/DiceData/L1.json"]["dices"][0]["diceInfos"] = Copies(fx["config/DiceData/L1.json"]["dices"][0]["diceInfos"], 20);
    auto result = fx.Load();
    EXPECT_TRUE(result.Ok()) << Joined(result.faults);

    // The longest lists: 100 upgrades (of health, whose sum stays in range) and 100 messages.
    ConfigFixture lists;
    Json& track100 = lists["config/UpgradeData.json"]["upgradeInfos"];
    // A hundred copies of the HEALTH upgrade add 100 * 10 = 1000, taking the healths of 80 and 120
    // to 1080 and 1120. Copies of the SPEED upgrade would add up to 5, also below the limit.
    track100 = Copies(track100, 100);
    Json& messages = lists["config/TutorialMessageData.json"]["messages"];
    messages = Json::array();
    // The indexes run down from 99 to 0, so each is used once and all stay below the count of 100.
    // The order in the file is free.
    for (int i = 0; i < 100; ++i) messages.push_back({{"messageIndex", 99 - i}, {"message", "Text"}});
    result = lists.Load();
    EXPECT_TRUE(result.Ok()) << Joined(result.faults);
}

TEST(ConfigRangeTest, TheConfigurationMustFitTheSpritesAndTheBattleLayoutItIsShownWith) {
    GameConfigLoader::Options options;
    // Stands in for the sprite list and denies two names, one used by a soldier and one by an
    // upgrade, so both kinds of reference are shown to be tested.
    options.spriteExists = [](std::string_view name) { return name != "Icon_Swordsman" && name != "Icon_Speed"; };
    // This text and battleLayoutFile below are quoted word for word in the messages, to tell the
    // reader where the missing name or the other number is to be looked up.
    options.spriteFiles = "sprites/*.json";
    // The battle has 3 places and the configuration says 2. The numbers must be equal: spare
    // places in the battle are refused too.
    options.battleCardPlaces = 3;
    options.battleLayoutFile = "scenes/Battle.json";
    ConfigFixture fx;
    auto result = fx.Load(options);
    // The faults are expected in a fixed order, levels before soldiers before upgrades, and the
    // checks below rely on it.
    ASSERT_EQ(result.faults.size(), 3u) << Joined(result.faults);
    EXPECT_EQ(result.faults[0], fx.Path("config/LevelData.json") +
                                    ": cardPlaces: is 2, but the battle's puzzle panel (cards.places in "
                                    "scenes/Battle.json) has 3 card places");
    EXPECT_EQ(result.faults[1], fx.Path("config/SoldierData.json") +
                                    ": soldiers[1].soldierSprite: no sprite named \"Icon_Swordsman\" in sprites/*.json");
    EXPECT_EQ(result.faults[2], fx.Path("config/UpgradeData.json") +
                                    ": upgradeInfos[1].icon: no sprite named \"Icon_Speed\" in sprites/*.json");

    // The files stay as they were and just the options change, so the three faults came from the
    // surroundings and not from the configuration itself.
    options.spriteExists = [](std::string_view) { return true; };
    options.battleCardPlaces = 2;
    EXPECT_TRUE(fx.Load(options).Ok());
}

TEST(ConfigLoadTest, BrokenJsonNamesTheLineAndColumn) {
    ConfigFixture fx;
    fx.files.erase("config/LevelData.json");
    // The stray comma is on the third line after two spaces, "levels" with its quotes (columns 3
    // to 10), a colon, a space and the bracket in column 13. That puts it in column 14.
    fx.rawTexts["config/LevelData.json"] = "{\n  \"cardPlaces\": 2,\n  \"levels\": [,]\n}\n";
    auto result = fx.Load();
    ASSERT_EQ(result.faults.size(), 1u) << Joined(result.faults);
    // Position and prefix are pinned, but not the rest of the message, which may change without
    // failing this test.
    EXPECT_EQ(result.faults[0].rfind(fx.Path("config/LevelData.json") + ":3:14: broken JSON: ", 0), 0u)
        << result.faults[0];

    // An empty file exists, so it counts as broken JSON at its first position and not as a missing
    // file.
    fx.rawTexts["config/LevelData.json"] = "";
    result = fx.Load();
    ASSERT_EQ(result.faults.size(), 1u) << Joined(result.faults);
    EXPECT_NE(result.faults[0].find("LevelData.json:1:1: broken JSON"), std::string::npos) << result.faults[0];
}

// The depth is counted on the text itself, so the refusal comes with a line and a column like any
// other syntax fault.
TEST(ConfigLoadTest, DeepNestingIsRefusedNotACrash) {
    // Nested lists and objects beside other fields would make the JSON library copy them
    // recursively; a file nested far deeper than any record is refused before parsing.
    ConfigFixture fx;
    std::string deep;
    // Written as plain text because a Json value nested 100000 deep would itself have to be walked
    // by dump(). The closing braces match the opening ones, so the text is well formed and depth
    // is its one fault.
    for (int i = 0; i < 100000; ++i) deep += "{\"a\": ";
    deep += "1";
    for (int i = 0; i < 100000; ++i) deep += "}";
    fx.files.erase("config/UpgradeData.json");
    fx.rawTexts["config/UpgradeData.json"] =
        "{\"upgradeInfos\": [{\"type\": " + deep + ", \"icon\": \"[{\", \"amount\": 1, \"price\": 1}]}";
    auto result = fx.Load();
    ASSERT_EQ(result.faults.size(), 1u) << Joined(result.faults);
    // Three levels open in the first 27 characters; the 62nd {"a": (6 characters each) opens the 65th.
    EXPECT_EQ(result.faults[0], fx.Path("config/UpgradeData.json") +
                                    ":1:394: broken JSON: lists and objects nested more than 64 levels deep");

    // Brackets inside text do not count.
    ConfigFixture ok;
    // 200 brackets are well over the limit of 64, so counting them would refuse the file.
    ok["config/TutorialMessageData.json"]["messages"][0]["message"] = std::string(200, '[');
    EXPECT_TRUE(ok.Load().Ok());
}

// One fault in each of four files: a card that claims position 5 at position 1, a die of 9, an
// attack speed below 0.1, and a file that cannot be parsed. Neither a bad value nor broken syntax
// may stop the remaining checks.
TEST(ConfigLoadTest, EveryFaultOfOneRunIsReported) {
    ConfigFixture fx;
    fx["config/CardData/L1.json"]["cards"][0]["cardInfos"][1]["cardIndex"] = 5;
    fx["config/DiceData/L1.json"]["dices"][2]["standartDiceInfo"]["dice_1_Number"] = 9;
    fx["config/SoldierData.json"]["soldiers"][0]["soldierDetailedInfo"]["attackSpeed"] = 0;
    // The valid JSON is still in files, but the raw text is written after it and replaces it.
    fx.rawTexts["config/UpgradeData.json"] = "{";
    auto result = fx.Load();
    EXPECT_EQ(result.faults.size(), 4u) << Joined(result.faults);
}

TEST(ConfigLoadTest, AMissingOrNullValueAnywhereIsAFaultAtItsPath) {
    // Every field of every record is required and typed: null in its place is always a fault, and
    // the message points at that place. None of the broken files may crash the loader.
    ConfigFixture base;
    // The untouched base supplies the list of places, while each break is made in a fixture of its
    // own. A file or field added to the fixture is covered here without further work.
    for (const auto& [file, json] : base.files) {
        std::vector<Json::json_pointer> pointers;
        CollectPointers(json, Json::json_pointer(), pointers);
        for (const auto& pointer : pointers) {
            SCOPED_TRACE(file + " " + pointer.to_string());
            ConfigFixture fx;
            // The pointer leads to the value inside the tree, and the key stays with null as its
            // value. Whole lists and objects are replaced in the same way, so a null "levels" is
            // tried as well as a null number.
            fx[file][pointer] = nullptr;
            auto result = fx.Load();
            ASSERT_FALSE(result.Ok());
            const std::string where = fx.Path(file) + ": " + MessagePath(pointer) + ": ";
            bool found = false;
            // Other faults may stand beside the expected one, because losing a whole list can
            // upset checks that depend on it. So any fault that starts with the place will do.
            for (const auto& fault : result.faults) found = found || fault.rfind(where, 0) == 0;
            EXPECT_TRUE(found) << "no fault starts with " << where << Joined(result.faults);
        }
    }
}

TEST(ConfigLoadTest, TemplatesAreCheckedByTheGivenTest) {
    ConfigFixture fx;
    GameConfigLoader::Options options;
    std::vector<std::string> asked;
    // The callback notes each question and denies one boss and one soldier. It holds asked by
    // reference, so asked must live as long as the options are used.
    options.templateExists = [&](std::string_view kind, std::string_view name) {
        asked.push_back(std::string(kind) + ":" + std::string(name));
        return name != "Boss01" && name != "Swordsman";
    };
    auto result = fx.Load(options);
    ASSERT_EQ(result.faults.size(), 2u) << Joined(result.faults);
    EXPECT_EQ(result.faults[0], fx.Path("config/LevelData.json") +
                                    ": levels[0].bossTemplate: no boss template named \"Boss01\"");
    EXPECT_EQ(result.faults[1], fx.Path("config/SoldierData.json") +
                                    ": soldiers[1].soldierTemplate: no soldier template named \"Swordsman\"");
    // Pins the order and the kinds: the boss of the level first, then the soldiers in list order,
    // each name once. A refusal for Boss01 does not end the questions.
    EXPECT_EQ(asked, (std::vector<std::string>{"boss:Boss01", "soldier:Archer", "soldier:Swordsman"}));
}

TEST(ConfigCheckTest, PrintsASummaryPerAssetOrEveryFault) {
    ConfigFixture fx;
    // Writes without loading, since CheckConfig takes a directory and does the loading itself.
    fx.Write();
    std::ostringstream out, err;
    EXPECT_EQ(CheckConfig(fx.ConfigDir(), out, err), 0);
    EXPECT_EQ(err.str(), "");
    // The totals follow from the fixture: 2 + 1 + 3 monsters, 3 turns of 2 cards, 3 turns of 1
    // special roll. A count of one is written in the singular, and an empty message list still
    // gets its line.
    EXPECT_EQ(out.str(),
              "LevelData: 1 level, 2 card places\n"
              "WorldMap: 1 country\n"
              "EnemyWaveData L1: 2 waves, boss before wave index 1, 6 monsters\n"
              "CardData L1: 3 turns, 6 cards\n"
              "DiceData L1: 3 turns, 3 special rolls\n"
              "SoldierData: 2 soldier kinds\n"
              "UpgradeData: 2 upgrades\n"
              "TutorialMessageData: 2 messages\n"
              "MainMenuTutorialMessageData: 0 messages\n");

    // Just outside a die's 1 to 6 is enough for a fault; 8 is used here so the message can be
    // found by its number.
    fx["config/DiceData/L1.json"]["dices"][0]["diceInfos"][0]["dice_2_Number"] = 8;
    fx.files.erase("config/SoldierData.json");
    // The first Write has already put the file on disk, and a second one does not delete it.
    // Without this line the old soldier data would load and the fault would not appear.
    std::filesystem::remove(fx.Path("config/SoldierData.json"));
    fx.Write();
    // New streams, because the first pair still holds the summary and would spoil the comparison
    // with an empty output.
    std::ostringstream out2, err2;
    EXPECT_EQ(CheckConfig(fx.ConfigDir(), out2, err2), 1);
    // With any fault the summary is left out entirely; the result is 1 and the messages go to the
    // error stream.
    EXPECT_EQ(out2.str(), "");
    EXPECT_NE(err2.str().find(fx.Path("config/DiceData/L1.json") + ": dices[0].diceInfos[0].dice_2_Number: is 8"),
              std::string::npos)
        << err2.str();
    EXPECT_NE(err2.str().find(fx.Path("config/SoldierData.json") + ": file is missing"), std::string::npos);
    // The total stays at 2: the cards recruit kinds that now have no soldier data, but no further
    // faults are reported for them.
    EXPECT_NE(err2.str().find("2 faults in the configuration"), std::string::npos) << err2.str();
}

TEST(ConfigCheckTest, AMissingDirectoryIsReportedNotACrash) {
    test::TempDataDir dir;
    std::ostringstream out, err;
    // The parent directory is absent as well, so the world map beside config cannot be found
    // either. Both files are reported and the call returns 1 instead of throwing.
    EXPECT_EQ(CheckConfig(dir.File("nowhere/config"), out, err), 1);
    EXPECT_NE(err.str().find("LevelData.json: file is missing"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("WorldMap.json: file is missing"), std::string::npos) << err.str();
}
