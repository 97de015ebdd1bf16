// The game assembled: its runtime over the data directory, its checked assets, its three scenes,
// and the start on the loading screen. The frame loops (headless here, the window's in the
// platform) drive it by ticking its runtime.
#pragma once

#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRecorder.h"
#include "scenes/SceneAssets.h"

namespace app {

class Game {
public:
    // Checks the assets and the data directory and loads the first scene. False (with every fault
    // written to `err`) when the game cannot start; nothing is written to the data directory then.
    bool Start(const Options& options, const std::string& assetsDir, std::ostream& err);
    // Ends the run. False (with a message naming the file written to `err`) when the trace or the
    // recording could not be written whole; the run itself is never stopped early for that.
    bool Stop(std::ostream& err = std::cerr);

    engine::Runtime& runtime() { return *runtime_; }
    const std::string& DataDir() const { return dataDir_; }
    // The configuration the scenes are built from (null before a successful start).
    const game::GameConfig* Config() const { return assets_.Config(); }

    // Runs fixed 1/60 s steps until `seconds` of game time have passed.
    void RunHeadless(double seconds);

private:
    std::string dataDir_;
    scenes::SceneAssets assets_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::ofstream traceFile_;
    std::string traceName_;   // --trace: a file, "-" or empty
    std::string recordName_;  // --record
    std::shared_ptr<engine::InputRecorder> recorder_;
};

}  // namespace app
