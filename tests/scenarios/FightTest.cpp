// The fight as the bot meets it, read from the trace: after the first turn's end the level's first
// wave enters as its data lists it (kinds and counts), enemies and soldiers die, the fight ends
// once, and the next turn is dealt; an army that recruits nobody leaves the King to the monsters.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "support/RunGame.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
using Lines = std::vector<nlohmann::json>;

// The events `ev` between the first line matching `from` and the next line matching `to`.
Lines Between(const Lines& lines, const char* from, const char* to, const char* ev) {
    Lines out;
    bool in = false;
    for (const auto& l : lines) {
        if (!in) {
            in = l["ev"] == from;
            continue;
        }
        if (l["ev"] == to) break;
        if (l["ev"] == ev) out.push_back(l);
    }
    return out;
}


// Where the battle lets monsters enter: its smallest and largest whole x.
std::pair<int, int> Borders() {
    std::ifstream in(test::AssetsDir() + "/scenes/Battle.json");
    const auto enemies = nlohmann::json::parse(in)["enemies"];
    return {enemies["leftBorder_X"].get<int>(), enemies["rightBorder_X"].get<int>()};
}

// The first wave of the first level, as the configuration lists it: kind → count.
std::map<std::string, int> FirstWave() {
    std::ifstream in(test::AssetsDir() + "/config/EnemyWaveData/Level01.json");
    const auto doc = nlohmann::json::parse(in);
    std::map<std::string, int> wave;
    for (const auto& group : doc["waves"][0]["waveEnemies"])
        wave[group["enemyType"].get<std::string>()] += group["enemyNumber"].get<int>();
    return wave;
}
}  // namespace

TEST(FightTest, TheFirstWaveEntersAsListedFightsAndEndsOnceBeforeTheNextTurn) {
    test::TempDataDir data;
    auto run = test::RunGame({"--autoplay", "good", "--headless", "--seconds", "120", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines lines = run.TraceLines();

    const Lines started = Between(lines, "turn_ended", "cards_dealt", "fight_started");
    ASSERT_EQ(started.size(), 1u) << "the end of the first turn starts one fight";
    EXPECT_EQ(started[0]["waveCounter"], 0);
    EXPECT_EQ(started[0]["boss"], false);

    std::map<std::string, int> spawned;
    const auto [left, right] = Borders();
    for (const auto& l : Between(lines, "fight_started", "fight_ended", "enemy_spawned")) {
        ++spawned[l["enemyType"].get<std::string>()];
        EXPECT_EQ(l["boss"], false);
        EXPECT_GE(l["x"].get<int>(), left);
        EXPECT_LE(l["x"].get<int>(), right);
    }
    EXPECT_EQ(spawned, FirstWave());

    const Lines died = Between(lines, "fight_started", "fight_ended", "enemy_died");
    int wave = 0;
    for (const auto& [kind, n] : FirstWave()) wave += n;
    EXPECT_EQ(static_cast<int>(died.size()), wave) << "every monster of the wave dies once before the fight ends";
    const Lines ended = Between(lines, "fight_started", "cards_dealt", "fight_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["waveCounter"], 1);
    EXPECT_EQ(ended[0]["victory"], false);
    EXPECT_GE(test::CountEvents(lines, "cards_dealt"), 2) << "the next turn is dealt after the fight";
}

TEST(FightTest, WithNoSoldierTheMonstersGoForTheKing) {
    test::TempDataDir data;
    auto run = test::RunGame({"--autoplay", "careless", "--headless", "--seconds", "90", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines lines = run.TraceLines();
    EXPECT_EQ(test::CountEvents(lines, "soldier_created"), 0);
    EXPECT_GE(test::CountEvents(lines, "enemy_spawned"), 1);
    EXPECT_EQ(test::CountEvents(lines, "fight_ended"), 0) << "no one kills the monsters";
    bool lost = false;
    for (const auto& l : lines)
        if (l["ev"] == "analytics" && l["event"] == "level_finished") lost = l["won"] == false;
    EXPECT_TRUE(lost) << "the King fell and the lost battle was reported";
}
