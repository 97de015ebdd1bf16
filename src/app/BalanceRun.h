// The balance table (--balance): every level of the campaign played headless by each bot strategy,
// each from the state a player would bring to it. The good bot first plays the whole campaign from
// a fresh start; the saved state (preferences, upgrade file) is copied at the moment each battle
// of it begins, so a level's copy holds the countries conquered before it, the money left and the
// upgrades bought with it. Then every strategy plays every level once from that level's copy, in a
// game of its own, and the table shows how each battle ended. The expectations: `good` wins every
// level, `careless` loses every level, and `greedy` loses at least one of the later half of the
// levels (the puzzle's choices matter); and every boss costs the good player soldiers.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct BalanceRow {
    enum class Result { Won, Lost, Unfinished } result = Result::Unfinished;
    int level = 0;  // the level index, 0 for the first
    std::string country;
    std::string strategy;
    double seconds = 0;  // game seconds from the battle scene's load to the battle's end
    float money = 0;     // the money at the battle's end
    int soldiers = 0;    // soldiers alive at the battle's end
    float kingHealth = 0;
    int lost = 0;      // soldiers who died in the battle
    int bossLost = 0;  // of them, those who died in the boss fight
};

class BalanceRun {
public:
    // `keepDir` empty: the saved states live in a temporary folder, removed at the end. Otherwise
    // a new or empty folder that keeps them: `levelN` is the state level N (from 1) is played
    // from, so a row can be played again by hand (`--autoplay greedy --data-dir` a copy of it).
    BalanceRun(std::string assetsDir, std::uint64_t seed, std::string keepDir = {})
        : assetsDir_(std::move(assetsDir)), seed_(seed), keepDir_(std::move(keepDir)) {}

    // Plays the campaign and every level with every strategy. False, with the reason written to
    // `err`, when a game cannot start or a saved state cannot be copied.
    bool Run(std::ostream& err);

    const std::vector<BalanceRow>& Rows() const { return rows_; }
    // Each expectation that the rows break, in words; empty when all hold.
    std::vector<std::string> Faults() const { return FaultsOf(rows_, static_cast<int>(countries_.size())); }
    // The same for any rows of a campaign of `levels` levels.
    static std::vector<std::string> FaultsOf(const std::vector<BalanceRow>& rows, int levels);
    void PrintTable(std::ostream& out) const;

    static const char* ResultName(BalanceRow::Result result);

private:
    // Plays from the saved state in `dataDir` with `strategy` until the battle of `level` ends.
    bool PlayLevel(const std::string& dataDir, int level, const std::string& strategy, BalanceRow& row,
                   std::ostream& err);
    // The good campaign from a fresh start; copies the state at each battle's start into
    // `snapshots[level]`.
    bool PlayCampaign(const std::string& workDir, std::vector<std::string>& snapshots, std::ostream& err);

    std::string assetsDir_;
    std::uint64_t seed_;
    std::string keepDir_;
    std::vector<std::string> countries_;
    std::vector<BalanceRow> rows_;
};

// The --balance command: runs the table, prints it and the faults. 0 when the expectations hold,
// 1 when one does not or a game could not be played.
int RunBalanceCommand(const std::string& assetsDir, std::uint64_t seed, const std::string& keepDir, std::ostream& out,
                      std::ostream& err);

}  // namespace app
