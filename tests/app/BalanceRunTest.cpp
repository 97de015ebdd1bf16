// The balance table's verdict: good must win every level, careless lose every level, and greedy
// lose at least one of the later half; every boss must kill some of good's soldiers; a folder given
// to keep the states must be new or empty.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/BalanceRun.h"
#include "support/RunGame.h"
#include "support/TempDataDir.h"

namespace {
using Result = app::BalanceRow::Result;

// Rows of a four-level campaign: good wins, losing two soldiers to each boss; careless loses;
// greedy as given.
std::vector<app::BalanceRow> Campaign(const std::vector<Result>& greedy) {
    std::vector<app::BalanceRow> rows;
    for (int level = 0; level < 4; ++level)
        for (const char* strategy : {"good", "careless", "greedy"}) {
            app::BalanceRow r;
            r.level = level;
            r.country = "C" + std::to_string(level);
            r.strategy = strategy;
            r.result = r.strategy == "good" ? Result::Won : r.strategy == "careless" ? Result::Lost : greedy[level];
            if (r.strategy == "good") r.lost = r.bossLost = 2;
            rows.push_back(r);
        }
    return rows;
}

// One change to the rows of Campaign.
using Change = std::function<void(std::vector<app::BalanceRow>&)>;
app::BalanceRow& Good(std::vector<app::BalanceRow>& rows, int level) { return rows[static_cast<size_t>(level) * 3]; }
}  // namespace

TEST(BalanceRunTest, TheExpectationsOfTheTable) {
    const Result W = Result::Won, L = Result::Lost, U = Result::Unfinished;
    struct Case {
        const char* what;
        std::vector<Result> greedy;
        int row;        // a row to change, -1 for none
        Result result;  // its result then
        std::vector<std::string> faults;  // each a part of one fault, in order
        Change change = nullptr;          // and another change
    } cases[] = {
        {"all hold: greedy loses level 4", {W, W, W, L}, -1, W, {}},
        {"greedy loses level 3, the first of the later half", {W, W, L, W}, -1, W, {}},
        {"greedy loses only early levels", {L, L, W, W}, -1, W, {"greedy lost none of levels 3 to 4"}},
        {"a level greedy does not finish is no loss", {W, W, U, U}, -1, W, {"greedy lost none of levels 3 to 4"}},
        {"good loses a level", {W, W, W, L}, 3, L, {"level 2 (C1): good lost"}},
        {"good does not finish a level", {W, W, W, L}, 9, U, {"level 4 (C3): good unfinished"}},
        {"careless wins a level", {W, W, W, L}, 1, W, {"level 1 (C0): careless won"}},
        {"a boss kills none of good's soldiers, though other monsters do", {W, W, W, L}, -1, W,
         {"level 2 (C1): good lost no soldier to the boss"},
         [](auto& rows) { Good(rows, 1).bossLost = 0; }},
        {"a level good loses asks nothing of its boss", {W, W, W, L}, 9, L, {"level 4 (C3): good lost"},
         [](auto& rows) { Good(rows, 3).bossLost = 0; }},
    };
    for (const Case& c : cases) {
        auto rows = Campaign(c.greedy);
        if (c.row >= 0) rows[static_cast<size_t>(c.row)].result = c.result;
        if (c.change) c.change(rows);
        const auto faults = app::BalanceRun::FaultsOf(rows, 4);
        ASSERT_EQ(faults.size(), c.faults.size()) << c.what;
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << c.what << ": " << faults[i];
    }
}

TEST(BalanceRunTest, AFolderThatHoldsFilesIsNotUsedToKeepTheStates) {
    test::TempDataDir data;
    const std::string kept = data.str() + "/notes.txt";
    std::ofstream(kept) << "mine\n";
    auto run = test::RunGame({"--balance", "--data-dir", data.str()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(data.str() + " is not an empty folder"), std::string::npos) << run.err;
    std::ifstream in(kept);
    std::string line;
    EXPECT_TRUE(std::getline(in, line) && line == "mine") << "the folder's file is left as it was";
}
