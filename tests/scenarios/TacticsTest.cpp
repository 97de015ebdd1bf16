// The good bot's two tactical choices beyond filling cards, read from the trace: it sends its horses
// out early in a fight and they ride home when the puzzle comes back; it parks a die no card can
// use in the dice store and takes it out in a later turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/RunGame.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
using Lines = std::vector<nlohmann::json>;

// A battle left after a checkpoint of the first wave with this army (soldier type values).
void SaveArmy(const test::TempDataDir& data, const std::vector<int>& army) {
    std::ofstream(data.File("preferences.json"))
        << R"({"ints":{"GameContinues":1,"WaveCounter":0,"MainMenuPhaseFinished":1,"FirstPhaseFinished_Battle":1,)"
        << R"("SecondPhaseFinished_Battle":1},"floats":{}})";
    std::ofstream lines(data.File("ArmyData.json"));
    for (int type : army) lines << R"({"soldierType":)" << type << R"(,"soldierPosition":{"x":0,"y":0,"z":0}})" << "\n";
}

std::set<std::string> Kinds(const Lines& lines, const char* ev) {
    std::set<std::string> kinds;
    for (const auto& l : lines)
        if (l["ev"] == ev) kinds.insert(l["soldierType"].get<std::string>());
    return kinds;
}
}  // namespace

TEST(TacticsTest, TheGoodBotSendsItsHorsesOutInAFightAndTheyRideHomeForThePuzzle) {
    test::TempDataDir data;
    // Archers, swordsmen and axemen on foot; a mounted archer, swordsman and two spearmen.
    SaveArmy(data, {0, 2, 4, 12, 14, 20, 21});
    auto run = test::RunGame({"--autoplay", "good", "--headless", "--seconds", "60", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines lines = run.TraceLines();
    const std::set<std::string> horses = {"HorseArcher_Silver", "HorseSwordsman_Silver", "HorseSpearman_Silver",
                                          "HorseSpearman_Gold"};
    EXPECT_EQ(Kinds(lines, "cavalry_sent"), horses) << "every horse is sent out";
    EXPECT_FALSE(Kinds(lines, "cavalry_home").empty()) << "and rides home when the puzzle comes back";
    double fight = -1, firstSent = -1;
    for (const auto& l : lines) {
        if (fight < 0 && l["ev"] == "fight_started") fight = l["t"].get<double>();
        if (firstSent < 0 && l["ev"] == "cavalry_sent") firstSent = l["t"].get<double>();
    }
    ASSERT_GE(fight, 0);
    EXPECT_GT(firstSent, fight) << "only during a fight";
    EXPECT_LT(firstSent, fight + 3) << "early in it";
}

TEST(TacticsTest, TheGoodBotParksADieNoCardCanUseAndTakesItOutInALaterTurn) {
    // The first level with one card in its first turn: of the dice 3 and 5, the 5 has no use there.
    test::TempDataDir assets, data;
    std::filesystem::copy(test::AssetsDir(), assets.path(), std::filesystem::copy_options::recursive);
    const std::string cards = assets.File("config/CardData/Level01.json");
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(cards));
    doc["cards"][0]["cardInfos"] = nlohmann::json::array({doc["cards"][0]["cardInfos"][0]});
    std::ofstream(cards) << doc.dump(1);
    auto run = test::RunGame({"--autoplay", "good", "--headless", "--seconds", "60", "--trace", "-", "--data-dir", data.str(),
                              "--assets", assets.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines lines = run.TraceLines();
    int stored = -1, firstTurnEnded = -1, unstored = -1, secondTurnEnded = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& l = lines[i];
        const int at = static_cast<int>(i);
        if (l["ev"] == "die_stored" && stored < 0) {
            stored = at;
            EXPECT_EQ(l["number"], 5);
        } else if (l["ev"] == "turn_ended" && l["turn"] == 0) {
            firstTurnEnded = at;
        } else if (l["ev"] == "die_unstored" && unstored < 0) {
            unstored = at;
            EXPECT_EQ(l["number"], 5);
            EXPECT_EQ(l["slot"], lines[static_cast<size_t>(stored)]["slot"]);
        } else if (l["ev"] == "turn_ended" && l["turn"] == 1) {
            secondTurnEnded = at;
        }
    }
    ASSERT_GE(stored, 0) << "the spare 5 was parked";
    EXPECT_LT(stored, firstTurnEnded) << "in the first turn";
    ASSERT_GT(unstored, firstTurnEnded) << "and kept through the fight";
    EXPECT_LT(unstored, secondTurnEnded) << "to be used in the second turn";
}
