// The game as a player starts it: the loading screen first, the main menu after it, and a
// configuration that is checked before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunGame.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

TEST(StartupTest, LoadingScreenAtZeroThenTheMainMenuOneAndAHalfSecondsPlusTheLoadLater) {
    test::TempDataDir data;
    auto run = test::RunGame({"--headless", "--seconds", "4", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> loads;
    for (auto& l : run.TraceLines()) {
        ASSERT_TRUE(l.contains("t") && l.contains("frame") && l.contains("ev")) << l.dump();
        if (l["ev"] == "scene_loaded") loads.push_back(l);
    }
    // An ASSERT, because the lines below index the first two loads; the exact count is checked at
    // the end.
    ASSERT_GE(loads.size(), 2u) << run.out;
    EXPECT_EQ(loads[0]["scene"], "LoadingScene");
    EXPECT_EQ(loads[0]["t"], 0.0);
    EXPECT_EQ(loads[1]["scene"], "MainMenu");
    double t = loads[1]["t"].get<double>();
    // The wait alone is 1.5 s and the load comes on top, so the time must be strictly greater; the
    // upper bound leaves the load less than 0.1 s.
    EXPECT_GT(t, 1.5);
    EXPECT_LT(t, 1.6);
    EXPECT_EQ(loads.size(), 2u) << "nothing else is loaded in four seconds";
}

TEST(StartupTest, CheckConfigPassesOnTheShippedAssetsAndNamesTheBrokenFieldOfACopy) {
    auto ok = test::RunGame({"--check-config", test::AssetsDir() + "/config"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_FALSE(ok.out.empty());

    test::TempDataDir copy;
    // The whole assets folder is copied, not just the configuration, because the check also
    // compares values with scene data such as the battle's layout.
    fs::copy(test::AssetsDir(), copy.path() / "assets", fs::copy_options::recursive);
    // One field broken: a soldier's health becomes text.
    std::string file = (copy.path() / "assets" / "config" / "SoldierData.json").string();
    // The temporary stream is closed at the end of this statement, before the same file is opened
    // again for writing.
    auto j = nlohmann::json::parse(std::ifstream(file));
    // The file stays valid JSON, so it is the check of the field's type that has to catch this,
    // not the parser.
    j["soldiers"][1]["soldierDetailedInfo"]["healthAmount"] = "lots";
    std::ofstream(file) << j.dump(2);
    auto bad = test::RunGame({"--check-config", (copy.path() / "assets" / "config").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("SoldierData.json"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("healthAmount"), std::string::npos) << bad.err;
}

TEST(StartupTest, BrokenConfigurationStopsTheGameBeforeItWritesAnything) {
    test::TempDataDir copy, data;
    fs::copy(test::AssetsDir(), copy.path() / "assets", fs::copy_options::recursive);
    // This replaces the whole file with an array that is never closed, so here the parser itself
    // fails.
    std::ofstream(copy.path() / "assets" / "config" / "LevelData.json") << "{\"levels\": [";
    auto run = test::RunGame({"--headless", "--seconds", "1", "--assets", (copy.path() / "assets").string(),
                              "--data-dir", data.str()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("LevelData.json"), std::string::npos) << run.err;
    // The folder exists before the run, so any file in it would have been written by a game that
    // should have stopped first.
    EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST(StartupTest, AValueThatWouldBreakPlayIsRefusedAlikeByTheCheckAndTheStartNamingItsRange) {
    // The change is a plain function pointer, so the lambdas in the table must capture nothing.
    struct Case {
        const char* file;  // in the configuration folder
        void (*breakIt)(nlohmann::json&);
        const char* fault;
    };
    // 1e30 is a valid number and even fits a float, so only a range check can refuse it. The
    // second text stops partway through the message, which is enough because the test searches for
    // it inside the error output.
    const Case cases[] = {
        {"SoldierData.json", [](nlohmann::json& j) { j["soldiers"][0]["soldierDetailedInfo"]["attackSpeed"] = 1e30; },
         "SoldierData.json: soldiers[0].soldierDetailedInfo.attackSpeed: is 1e+30, must be from 0.1 to 10"},
        // More card places than the battle's layout has: the check of a folder passed it, and only
        // the game's start refused it.
        {"LevelData.json", [](nlohmann::json& j) { j["cardPlaces"] = 7; },
         "LevelData.json: cardPlaces: is 7, but the battle's puzzle panel (cards.places in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new copy for each case keeps the fault of one from showing up in the next.
        test::TempDataDir copy, data;
        fs::copy(test::AssetsDir(), copy.path() / "assets", fs::copy_options::recursive);
        const fs::path file = copy.path() / "assets" / "config" / c.file;
        auto j = nlohmann::json::parse(std::ifstream(file));
        c.breakIt(j);
        std::ofstream(file) << j.dump(2);
        auto check = test::RunGame({"--check-config", (copy.path() / "assets" / "config").string()});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_NE(check.err.find(c.fault), std::string::npos) << check.err;
        // The start gets the same broken copy as the check and must give the same text, so a rule
        // added to just one of them fails here.
        auto run = test::RunGame({"--headless", "--seconds", "1", "--assets", (copy.path() / "assets").string(),
                                  "--data-dir", data.str()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(data.path()));
    }
}

// A faulty command line exits with 2, unlike the 1 of a faulty configuration, so a caller can tell
// them apart. The usage then goes to the error output, while help that was asked for goes to the
// normal output and exits with 0.
TEST(StartupTest, CommandLineFaultsAreReportedWithTheUsage) {
    auto run = test::RunGame({"--seconds", "soon"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--seconds"), std::string::npos);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
    auto help = test::RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--check-config"), std::string::npos);
}
