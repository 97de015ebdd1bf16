// The game in process for the simulation benchmarks: started headless over a fresh data directory
// (removed afterwards), as the tests' battle fixture starts it, stepped in fixed frames of 1/60 s.
#pragma once

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "engine/core/Runtime.h"
#include "engine/input/Pointer.h"
#include "game/persistence/Global.h"

namespace bench {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The game in process over a fresh data directory, removed afterwards (as the tests' battle
// fixture starts it).
class Session {
public:
    // `autoplay`: a bot strategy that plays the game ("good", ...), or empty for none.
    explicit Session(std::uint64_t seed = 1, const std::string& autoplay = {}) {
        dir_ = std::filesystem::temp_directory_path() / ("kingsroll-bench-" + std::to_string(std::random_device{}()) +
                                                          std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        app::Options options;
        options.headless = true;
        options.dataDir = dir_.string();
        options.seed = seed;
        options.autoplay = autoplay;
        std::ostringstream err;
        started_ = game_.Start(options, KR_BENCH_ASSETS, err);
        if (!started_) error_ = "the game did not start: " + err.str();
    }
    ~Session() {
        if (started_) game_.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Session(const Session&) = delete;

    bool Started() const { return started_; }
    const std::string& Error() const { return error_; }
    engine::Runtime& rt() { return game_.runtime(); }
    const game::GameConfig* Config() const { return game_.Config(); }

    // Loads the battle at the saved wave counter (and boss state), as a battle in progress is
    // continued, and runs its first frame.
    void LoadBattle(int waveCounter, bool bossEliminated) {
        rt().prefs().SetInt(game::Global::WaveCounterKey, waveCounter);
        rt().prefs().SetInt(game::Global::BossEliminatedKey, bossEliminated ? 1 : 0);
        rt().LoadSceneNow("GameScene");
        Step();
    }

    // Every frame goes through here, so the game time simulated is counted.
    void Step() {
        rt().Step();
        ++steps_;
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrameSeconds)); i < n; ++i) Step();
    }
    void Feed(engine::PointerInput::Kind kind, engine::Vec2 p) { engine::Pointer::Of(rt()).Feed(kind, p); }
    long Steps() const { return steps_; }

private:
    std::filesystem::path dir_;
    app::Game game_;
    bool started_ = false;
    std::string error_;
    long steps_ = 0;
};

}  // namespace bench
