// The command line of the game:
//   kingsroll [--headless] [--seconds S] [--seed N] [--data-dir DIR] [--trace FILE|-]
//             [--replay FILE] [--record FILE] [--autoplay good|careless|greedy] [--fight-speed 1|2]
//             [--screenshot FILE] [--assets DIR]
//   kingsroll --check-config [DIR]
//   kingsroll --balance [--seed N] [--data-dir DIR] [--assets DIR]
//   kingsroll --help | --version
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    enum class Mode { Play, CheckConfig, Balance, Help, Version } mode = Mode::Play;
    bool headless = false;
    std::optional<double> seconds;  // game seconds to run, then leave
    std::uint64_t seed = 1;
    std::string dataDir;       // empty: the platform's default
    std::string traceFile;     // "-" for standard output
    std::string replayFile;
    std::string recordFile;
    std::string autoplay;      // empty: no bot; "good", "careless" or "greedy"
    int fightSpeed = 0;        // 0: the stored choice; 1 or 2 in its place for the run
    std::string screenshotFile;
    std::string assetsDir;     // empty: found beside the binary or in the source tree
    std::string checkConfigDir;
};

// Fills `out`; false with `error` set on an unknown flag or a bad value. Numbers are plain decimals
// ("--seconds 2.5", "--seed 7"): no blanks, signs, hexadecimal, exponents, NaN or infinity. A file
// or folder value may not be empty.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
// Checks the files of a run before anything is opened: false with `error` set when two of
// --replay, --record, --trace and --screenshot are the same file (by device and inode when it
// exists, else by canonical path, symbolic links followed), when the script is a folder or cannot
// be opened, or when an output is a folder.
bool CheckRunFiles(const Options& options, std::string& error);
// Whether `text` is a plain decimal: digits with at most one '.', at least one digit.
bool IsPlainDecimal(const std::string& text, bool allowFraction);
std::string Usage();

// $XDG_DATA_HOME/kingsroll, or ~/.local/share/kingsroll.
std::string DefaultDataDir();
// The assets folder: --assets, else "assets" beside the binary or one level up, else the source tree's.
std::string FindAssetsDir(const std::string& requested, const std::string& argv0);

}  // namespace app
