// The shipped campaign, balanced as the table proves it: every level played by each bot from the
// state the good campaign brings to it; good wins all, careless loses all, greedy loses a later one;
// every boss kills some of good's soldiers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TestPaths.h"

TEST(BalanceTest, TheTableOfTheShippedCampaignHoldsItsExpectations) {
    auto run = test::RunGame({"--balance"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::ifstream in(test::AssetsDir() + "/scenes/WorldMap.json");
    const auto countries = nlohmann::json::parse(in)["countries"];
    // One row per level and strategy, in level order:
    // "level country strategy result seconds money soldiers king lost bosslost".
    std::istringstream table(run.out);
    std::string header;
    std::getline(table, header);
    EXPECT_EQ(header.rfind("level", 0), 0u) << header;
    const char* strategies[] = {"good", "careless", "greedy"};
    int greedyLostLater = 0;
    for (size_t level = 0; level < countries.size(); ++level)
        for (const char* strategy : strategies) {
            int number = 0, soldiers = -1, lost = -1, bossLost = -1;
            std::string country, who, result;
            double seconds = 0, money = -1, king = -1;
            ASSERT_TRUE(table >> number >> country >> who >> result >> seconds >> money >> soldiers >> king >> lost >>
                        bossLost)
                << run.out;
            EXPECT_EQ(number, static_cast<int>(level) + 1);
            EXPECT_EQ(country, countries[level]["name"]);
            EXPECT_EQ(who, strategy);
            EXPECT_GT(seconds, 0) << country << " " << who;
            EXPECT_GE(money, 0);
            EXPECT_GE(lost, bossLost);
            EXPECT_GE(bossLost, 0);
            if (who == "good") {
                EXPECT_EQ(result, "won") << country;
                EXPECT_GT(soldiers, 0) << country;
                EXPECT_GT(king, 0) << country;
                EXPECT_GT(bossLost, 0) << country << ": the boss kills some";
            }
            if (who == "careless") {
                EXPECT_EQ(result, "lost") << country;
                EXPECT_EQ(soldiers, 0) << country;
                EXPECT_EQ(king, 0) << country;
            }
            if (who == "greedy" && result == "lost" && level >= countries.size() / 2) ++greedyLostLater;
        }
    EXPECT_GT(greedyLostLater, 0);
}
