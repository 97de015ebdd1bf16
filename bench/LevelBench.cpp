// A whole level simulated headless against real time: the level of the shipped configuration with
// the most monsters in its waves (picked from the data at run time), played from its start by the
// good bot in fixed frames of 1/60 s until its battle is won or lost (from a fresh state, so it
// may well be lost: the level's end either way). Prints the game seconds
// played, the wall seconds taken and their ratio (goal: at least 1000 times real time).
//   level_bench [RUNS]     play it RUNS times (default 3) and report the best run
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>

#include "GameSession.h"
#include "game/config/GameConfig.h"
#include "game/flow/BattleManager.h"
#include "game/persistence/Global.h"

namespace {
using Clock = std::chrono::steady_clock;

// Watches the trace for the end of the battle without keeping it.
class BattleEndWatch : public std::streambuf {
public:
    bool Ended() const { return !end_.empty(); }
    // The trace line that ended it ("battle_won" or "battle_lost", with the level).
    const std::string& End() const { return end_; }

protected:
    int overflow(int c) override {
        if (c == '\n') {
            if (end_.empty() && (line_.find("\"ev\":\"battle_won\"") != std::string::npos ||
                                 line_.find("\"ev\":\"battle_lost\"") != std::string::npos))
                end_ = line_;
            line_.clear();
        } else if (c != EOF) {
            line_.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::string line_;
    std::string end_;
};

// The level whose waves hold the most monsters, all waves together.
int BiggestLevel(const game::GameConfig& config, int& monsters) {
    int best = 0;
    monsters = -1;
    for (size_t i = 0; i < config.levelData.levels.size(); ++i) {
        const auto& level = config.levelData.levels[i];
        if (!level.waveData) continue;
        int n = 0;
        for (const auto& wave : level.waveData->waves)
            for (const auto& group : wave.waveEnemies) n += group.enemyNumber;
        if (n > monsters) {
            monsters = n;
            best = static_cast<int>(i);
        }
    }
    return best;
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    constexpr double kLimitSeconds = 1800;  // a level that never ends is reported, not waited for
    double bestRatio = 0, bestGame = 0, bestWall = 0;
    int level = 0, monsters = 0;
    bool ended = false;
    std::string end;
    for (int run = 0; run < runs; ++run) {
        bench::Session s(1, "good");
        if (!s.Started()) {
            std::fprintf(stderr, "level_bench: %s\n", s.Error().c_str());
            return 1;
        }
        level = BiggestLevel(*s.Config(), monsters);
        BattleEndWatch watch;
        std::ostream sink(&watch);
        s.rt().trace().SetSink(&sink);
        // As the map sends the player to the level's battle (without the upgrades a campaign
        // would have bought by then: the bot may lose it, which ends the level as well).
        s.rt().prefs().SetInt(game::Global::LevelIndexKey, level);
        s.rt().prefs().SetInt(game::Global::TargetCountryKey, level);
        s.rt().LoadSceneNow("MainMenu");  // the battle manager comes with the menu, and stays
        s.Step();
        if (!game::BattleManager::Instance) {
            std::fprintf(stderr, "level_bench: the game has no battle manager to send to level %d\n", level + 1);
            return 1;
        }
        game::BattleManager::Instance->SetCurrentLevelIndex(level);
        s.rt().LoadSceneNow("GameScene");
        const long before = s.Steps();
        const long cap = before + static_cast<long>(kLimitSeconds / bench::kFrameSeconds);
        const auto t0 = Clock::now();
        while (!watch.Ended() && s.Steps() < cap) s.Step();
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double game = static_cast<double>(s.Steps() - before) * bench::kFrameSeconds;
        s.rt().trace().SetSink(nullptr);
        ended = watch.Ended();
        end = watch.End();
        if (wall > 0 && game / wall > bestRatio) bestRatio = game / wall, bestGame = game, bestWall = wall;
    }
    std::printf("level %d (%d monsters in its waves): %.1f game seconds in %.3f s, %s: %.0f x real time\n", level + 1,
                monsters, bestGame, bestWall,
                !ended                                             ? "the battle did not end"
                : end.find("battle_won") != std::string::npos ? "won"
                                                                   : "lost",
                bestRatio);
    if (ended) std::printf("  ended with %s\n", end.c_str());
    return ended ? 0 : 2;
}
