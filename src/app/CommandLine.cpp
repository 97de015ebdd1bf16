#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace app {

std::string Usage() {
    return "usage: kingsroll [--headless] [--seconds S] [--seed N] [--data-dir DIR] [--trace FILE|-]\n"
           "                 [--replay FILE] [--record FILE] [--autoplay good|careless] [--screenshot FILE]\n"
           "                 [--assets DIR]\n"
           "       kingsroll --check-config [DIR]\n"
           "       kingsroll --help | --version\n"
           "\n"
           "  --headless         run without a window, in fixed steps of 1/60 s\n"
           "  --seconds S        leave after S game seconds (headless default: 10)\n"
           "  --seed N           seed of the run's random numbers (default 1)\n"
           "  --data-dir DIR     where the saved game lives (default $XDG_DATA_HOME/kingsroll)\n"
           "  --trace FILE|-     write the run's trace, one JSON object per line ('-': standard output)\n"
           "  --replay FILE      feed the input from a script of JSON lines\n"
           "  --record FILE      write the run's input as such a script\n"
           "  --autoplay WHO     let a bot play through the pointer: good (fills the best cards,\n"
           "                     uses the 5+ slot when it pays) or careless (ends every turn unplayed)\n"
           "  --screenshot FILE  write a PNG of the frame at --seconds\n"
           "  --assets DIR       the game's assets folder\n"
           "  --check-config     check the configuration assets (default folder: assets/config) and leave\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1].rfind("--", 0) == 0)) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.mode = Options::Mode::Help;
        } else if (a == "--version") {
            o.mode = Options::Mode::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-config") {
            o.mode = Options::Mode::CheckConfig;
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkConfigDir = args[++i];
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end != '\0' || !(s >= 0) || s > 1e7) {
                error = "--seconds: \"" + v + "\" is not a number of seconds";
                return false;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint64_t n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed: \"" + v + "\" is not a whole number";
                return false;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return false;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return false;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return false;
        } else if (a == "--autoplay") {
            if (!value(o.autoplay)) return false;
            if (o.autoplay != "good" && o.autoplay != "careless") {
                error = "--autoplay: \"" + o.autoplay + "\" is not a strategy (good or careless)";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kingsroll";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kingsroll";
    return "kingsroll-data";
}

std::string FindAssetsDir(const std::string& requested, const std::string& argv0) {
    namespace fs = std::filesystem;
    if (!requested.empty()) return requested;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
        if (fs::is_directory(candidate / "config", ec)) return candidate.string();
    return KR_SOURCE_ASSETS;
}

}  // namespace app
