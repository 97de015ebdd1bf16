// A whole battle as the bot plays it, read from the trace and the data directory afterwards: the
// good bot wins the first level (fights in order, the boss before the flagged wave, one checkpoint,
// the rewards the configuration lists) and goes on to the second, the careless one loses it, both
// leave through the end panel for the main menu, and a game closed after the checkpoint continues
// after the boss with the same army.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
using Lines = std::vector<nlohmann::json>;

nlohmann::json FirstLevelWaves() {
    std::ifstream in(test::AssetsDir() + "/config/EnemyWaveData/Level01.json");
    return nlohmann::json::parse(in)["waves"];
}

nlohmann::json Preferences(const test::TempDataDir& data) {
    std::ifstream in(data.File("preferences.json"));
    return nlohmann::json::parse(in);
}

int IntPref(const nlohmann::json& prefs, const char* key) { return prefs["ints"].value(key, 0); }

Lines Events(const Lines& lines, const char* ev) {
    Lines out;
    for (const auto& l : lines)
        if (l["ev"] == ev) out.push_back(l);
    return out;
}

// The index of the first line of `ev` (with `field` equal to `value`, when given), or -1.
int IndexOf(const Lines& lines, const char* ev, const char* field = nullptr, const char* value = nullptr) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]["ev"] == ev && (!field || lines[i][field] == value)) return static_cast<int>(i);
    return -1;
}

int LastIndexOf(const Lines& lines, const char* ev, const char* field, const char* value) {
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i]["ev"] == ev && lines[i][field] == value) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST(BattleTest, TheGoodBotWinsTheFirstLevelWaveByWaveAndReturnsToTheMainMenu) {
    test::TempDataDir data;
    auto run = test::RunGame({"--autoplay", "good", "--headless", "--seconds", "900", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines all = run.TraceLines();
    // The first battle, up to its end.
    const int firstWin = IndexOf(all, "battle_won");
    ASSERT_GE(firstWin, 0);
    const Lines lines(all.begin(), all.begin() + firstWin + 1);
    const nlohmann::json waves = FirstLevelWaves();
    int bossWave = 0;
    while (!waves[bossWave]["hasBossBeforeThisWave"].get<bool>()) ++bossWave;

    // Every fight started and ended in order: the waves before the boss, the boss, the rest.
    std::vector<std::string> fights, expected;
    for (const auto& l : lines)
        if (l["ev"] == "fight_started" || l["ev"] == "fight_ended")
            fights.push_back(l["ev"].get<std::string>() + (l["boss"].get<bool>() ? " boss" : " " + l["waveCounter"].dump()));
    for (int w = 0; w < static_cast<int>(waves.size()); ++w) {
        if (w == bossWave) expected.insert(expected.end(), {"fight_started boss", "fight_ended boss"});
        expected.push_back("fight_started " + std::to_string(w));
        expected.push_back("fight_ended " + std::to_string(w + 1));
    }
    EXPECT_EQ(fights, expected);

    const Lines checkpoints = Events(lines, "checkpoint_saved");
    ASSERT_EQ(checkpoints.size(), 1u);
    EXPECT_EQ(checkpoints[0]["waveCounter"], bossWave);
    int bossFight = -1;
    for (size_t i = 0; i < lines.size() && bossFight < 0; ++i)
        if (lines[i]["ev"] == "fight_started" && lines[i]["boss"] == true) bossFight = static_cast<int>(i);
    EXPECT_GT(IndexOf(lines, "checkpoint_saved"), bossFight) << "saved in the boss fight";
    ASSERT_EQ(Events(lines, "battle_won").size(), 1u);
    EXPECT_EQ(Events(lines, "battle_won")[0]["level"], 0);
    EXPECT_TRUE(Events(lines, "battle_lost").empty());

    // After each fight but the last the next entry's reward is paid; after the boss, its wave's.
    std::vector<float> paid, rewards;
    for (const auto& l : Events(lines, "money_changed")) paid.push_back(l["change"].get<float>());
    float total = 0;
    for (int w = 1; w < static_cast<int>(waves.size()); ++w) {
        if (w - 1 == bossWave) rewards.push_back(waves[bossWave]["rewardMoneyAmount"].get<float>());
        rewards.push_back(waves[w]["rewardMoneyAmount"].get<float>());
    }
    if (bossWave == static_cast<int>(waves.size()) - 1) rewards.push_back(waves[bossWave]["rewardMoneyAmount"].get<float>());
    for (float r : rewards) total += r;
    EXPECT_EQ(paid, rewards);

    float stored = -1;
    for (const auto& l : lines)
        if (l["ev"] == "pref_set" && l["key"] == "MoneyAmount") stored = l["value"].get<float>();
    EXPECT_EQ(stored, total) << "the money of the won battle is stored at victory";
    int gameContinues = -1;
    for (const auto& l : lines)
        if (l["ev"] == "pref_set" && l["key"] == "GameContinues") gameContinues = l["value"].get<int>();
    EXPECT_EQ(gameContinues, 0) << "no battle to continue after the victory";
    EXPECT_EQ(Events(lines, "file_deleted").size(), 2u) << "the army and dice store files are deleted";

    // The country conquered with the victory; the end panel, its button, the main menu; then the
    // second battle.
    const Lines after(all.begin() + firstWin, all.end());
    EXPECT_GT(IndexOf(lines, "end_panel_shown"), -1);
    const int menu = IndexOf(after, "scene_loaded", "scene", "MainMenu");
    EXPECT_GT(menu, 0) << "the main menu was loaded after the end panel's button";
    const Lines conquered = Events(lines, "country_conquered");
    ASSERT_FALSE(conquered.empty());
    EXPECT_EQ(conquered[0]["position"], 0);
    int secondLevel = -1;
    for (size_t i = 0; i < after.size() && secondLevel < 0; ++i)
        if (after[i]["ev"] == "analytics" && after[i]["event"] == "level_started" && after[i]["level"] == "Level 2")
            secondLevel = static_cast<int>(i);
    EXPECT_GT(secondLevel, menu) << "the next battle is the second level's";
}

TEST(BattleTest, TheCarelessBotLosesWhenTheKingDiesAndKeepsNothingButWhatWasStored) {
    test::TempDataDir data;
    // Long enough for one lost battle and the way back to the menu.
    auto run = test::RunGame({"--autoplay", "careless", "--headless", "--seconds", "60", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines lines = run.TraceLines();
    ASSERT_EQ(Events(lines, "king_died").size(), 1u);
    ASSERT_EQ(Events(lines, "battle_lost").size(), 1u);
    EXPECT_TRUE(Events(lines, "battle_won").empty());
    EXPECT_TRUE(Events(lines, "checkpoint_saved").empty());
    const Lines panel = Events(lines, "end_panel_shown");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0]["victory"], false);
    EXPECT_NEAR(panel[0]["t"].get<double>() - Events(lines, "king_died")[0]["t"].get<double>(), 2.5, 0.02);
    EXPECT_GT(LastIndexOf(lines, "scene_loaded", "scene", "MainMenu"), IndexOf(lines, "end_panel_shown"));

    const nlohmann::json prefs = Preferences(data);
    EXPECT_FALSE(prefs["floats"].contains("MoneyAmount")) << "a battle lost before its checkpoint stores no money";
    EXPECT_EQ(IntPref(prefs, "GameContinues"), 0);
    for (const auto& [key, value] : prefs["ints"].items())
        EXPECT_EQ(key.rfind("CountryConqured", 0), std::string::npos) << key;
    EXPECT_EQ(IntPref(prefs, "FirstCountryConqured"), 0);
}

TEST(BattleTest, AGameClosedAfterTheCheckpointContinuesAfterTheBossWithTheSameArmy) {
    test::TempDataDir data;
    // Closed between the boss's death and the end of the battle.
    auto first = test::RunGame({"--autoplay", "good", "--headless", "--seconds", "900", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const Lines played = first.TraceLines();
    const int checkpoint = IndexOf(played, "checkpoint_saved");
    ASSERT_GE(checkpoint, 0);
    const double closeAt = played[static_cast<size_t>(checkpoint)]["t"].get<double>() + 4;

    test::TempDataDir again;
    auto cut = test::RunGame({"--autoplay", "good", "--headless", "--seconds", std::to_string(closeAt), "--trace", "-",
                              "--data-dir", again.str()});
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    std::ifstream armyFile(again.File("ArmyData.json"));
    std::vector<std::string> army;
    for (std::string line; std::getline(armyFile, line);) army.push_back(nlohmann::json::parse(line)["soldierType"].dump());
    ASSERT_FALSE(army.empty());

    auto resumed = test::RunGame({"--autoplay", "good", "--headless", "--seconds", "600", "--trace", "-", "--data-dir", again.str()});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    const Lines lines = resumed.TraceLines();
    const Lines answers = Events(lines, "continue_answered");
    ASSERT_FALSE(answers.empty()) << "the main menu offered to continue";
    EXPECT_EQ(answers[0]["answer"], "yes");
    const int battle = IndexOf(lines, "scene_loaded", "scene", "GameScene");
    std::vector<std::string> recreated;
    for (int i = 0; i < battle; ++i)
        if (lines[i]["ev"] == "soldier_created") recreated.push_back(lines[i]["soldierType"].get<std::string>());
    EXPECT_EQ(recreated.size(), army.size()) << "the saved army stands when the battle starts";
    const Lines dealt = Events(lines, "cards_dealt");
    ASSERT_FALSE(dealt.empty());
    EXPECT_EQ(dealt[0]["turn"], played[static_cast<size_t>(checkpoint)]["waveCounter"].get<int>() + 1);
    const Lines fights = Events(lines, "fight_started");
    ASSERT_FALSE(fights.empty());
    EXPECT_EQ(fights[0]["boss"], false) << "the boss is not fought again";
    EXPECT_EQ(fights[0]["waveCounter"], played[static_cast<size_t>(checkpoint)]["waveCounter"]);
    EXPECT_GE(Events(lines, "battle_won").size(), 1u);
}
