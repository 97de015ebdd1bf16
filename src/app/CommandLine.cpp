/*
 * Turns the program's arguments into Options and finds the folders a run uses when none is named.
 * ParseCommandLine looks at the text alone and stops at the first fault with a message for the
 * user. Whether the named files can serve together is a separate question for CheckRunFiles, which
 * needs the filled Options and looks at the disk; AttachAutomation asks it again for the script
 * and the recording. After a refused command line the Options may hold part of the values, so they
 * must not be used.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

#include "engine/data/FloatText.h"

namespace app {

std::string Usage() {
    // This text repeats rules kept in code: the strategy names and fight speeds accepted by
    // ParseCommandLine and the data folder chosen by DefaultDataDir. A change there must be made
    // here too.
    return "usage: kingsroll [--headless] [--seconds S] [--seed N] [--data-dir DIR] [--trace FILE|-]\n"
           "                 [--replay FILE] [--record FILE] [--autoplay good|careless|greedy]\n"
           "                 [--fight-speed 1|2] [--screenshot FILE] [--assets DIR]\n"
           "       kingsroll --check-config [DIR]\n"
           "       kingsroll --balance [--seed N] [--data-dir DIR] [--assets DIR]\n"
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
           "                     uses the 5+ slot when it pays and stores spare dice), careless (ends\n"
           "                     every turn unplayed) or greedy (fills the cards in dealing order)\n"
           "  --fight-speed N    fights at normal (1) or double (2) speed for this run, in place of\n"
           "                     the speed chosen in the battle (stored as \"FightSpeed\"); double speed\n"
           "                     runs two steps of 1/60 s a drawn frame, with the rules and timings of one\n"
           "  --screenshot FILE  write a PNG of the frame at --seconds\n"
           "  --assets DIR       the game's assets folder\n"
           "  --check-config     check the configuration assets (default folder: assets/config) and leave\n"
           "  --balance          play every level headless with each bot, with the upgrades the good\n"
           "                     campaign has bought by then, print the table and leave (exit code 1\n"
           "                     when good loses a level, careless wins one or greedy wins them all);\n"
           "                     with --data-dir, a new folder that keeps each level's starting state\n";
}

// Accepts digits with at most one point, and that only if allowFraction is set. At least one digit
// is needed, so "5." and ".5" pass, while "", ".", "-3", "1e5" and "1.2.3" are refused.
bool IsPlainDecimal(const std::string& text, bool allowFraction) {
    int digits = 0, points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.' && allowFraction && ++points == 1) continue;
        else return false;
    }
    return digits > 0;
}

namespace {
namespace fs = std::filesystem;

// The path a file is reached by, with "." and ".." and symbolic links resolved as far as they
// exist; a link whose target does not exist yet is followed to where the file would be created.
fs::path Resolved(const std::string& name) {
    std::error_code ec;
    fs::path p = fs::absolute(name, ec);
    if (ec) return fs::path(name).lexically_normal();
    // weakly_canonical leaves a link with a missing target unresolved, so each turn follows one
    // such link by hand. If /tmp/a points to new/b, which does not exist yet, the result is
    // /tmp/new/b. The count of 40 ends a chain that never settles.
    for (int hops = 0; hops < 40; ++hops) {
        fs::path canon = fs::weakly_canonical(p, ec);
        if (ec) return p.lexically_normal();
        if (!fs::is_symlink(fs::symlink_status(canon, ec))) return canon;
        fs::path target = fs::read_symlink(canon, ec);
        if (ec) return canon;
        p = target.is_absolute() ? target : canon.parent_path() / target;
    }
    return p.lexically_normal();
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    // For two existing files the file system decides, which also finds hard links and different
    // spellings. Paths are compared only when a file is missing, such as an output not yet
    // written, or when that question fails.
    if (fs::exists(a, ea) && fs::exists(b, eb)) {
        std::error_code ec;
        if (fs::equivalent(a, b, ec)) return true;
        if (!ec) return false;
    }
    return Resolved(a) == Resolved(b);
}
}  // namespace

bool CheckRunFiles(const Options& o, std::string& error) {
    std::vector<std::pair<const char*, std::string>> files;
    if (!o.replayFile.empty()) files.emplace_back("--replay", o.replayFile);
    if (!o.recordFile.empty()) files.emplace_back("--record", o.recordFile);
    if (!o.traceFile.empty() && o.traceFile != "-") files.emplace_back("--trace", o.traceFile);
    if (!o.screenshotFile.empty()) files.emplace_back("--screenshot", o.screenshotFile);
    // Each pair is compared once. With "--replay a.txt --record ./a.txt" the recording would empty
    // the script it is meant to play, so the run is refused before any output is opened.
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t j = i + 1; j < files.size(); ++j)
            if (SameFile(files[i].second, files[j].second)) {
                error = std::string(files[i].first) + " " + files[i].second + " and " + files[j].first + " " +
                        files[j].second + " are the same file; give each its own";
                return false;
            }
    std::error_code ec;
    for (auto& [flag, name] : files) {
        // This comes before the read test below because opening a folder as an input stream can
        // succeed on some systems. A missing file is no folder, so an output yet to be created
        // passes.
        if (fs::is_directory(name, ec)) {
            error = std::string(flag) + ": " + name + " is a folder, not a file";
            return false;
        }
    }
    if (!o.replayFile.empty()) {
        std::ifstream in(o.replayFile);
        if (!in) {
            error = "--replay: " + o.replayFile + ": cannot be read (missing?)";
            return false;
        }
    }
    return true;
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    // An option given twice would leave it to chance which value the run takes.
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only option names reach this set, because values are skipped when they are read; the
        // same text may therefore be the value of two options. "-h" is entered as "--help", so
        // giving both counts as twice.
        if (!given.insert(a == "-h" ? "--help" : a).second) {
            error = "option \"" + a + "\" is given twice; give it once";
            return false;
        }
        auto value = [&](std::string& into) {
            // A following option is not swallowed as a value: "--trace --headless" reports that
            // --trace needs a value. A single "-" passes, as --trace uses it for standard output.
            if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1].rfind("--", 0) == 0)) {
                error = a + " needs a value";
                return false;
            }
            // Moving i past the value keeps the loop from reading it as an option. The reference a
            // still names the option, so later messages can use it.
            into = args[++i];
            return true;
        };
        // A file or folder: an empty name would silently mean "none" or "the default".
        auto path = [&](std::string& into) {
            if (!value(into)) return false;
            if (into.empty()) {
                error = a + " needs a name, not an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after a mode is chosen, so a later fault is still refused, and of
            // several modes the last one given wins.
            o.mode = Options::Mode::Help;
        } else if (a == "--version") {
            o.mode = Options::Mode::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-config") {
            o.mode = Options::Mode::CheckConfig;
            // The folder is optional: the next argument is taken only if it does not start with
            // "--".
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                o.checkConfigDir = args[++i];
                if (o.checkConfigDir.empty()) {
                    error = "--check-config needs a folder name, not an empty one";
                    return false;
                }
            }
        } else if (a == "--balance") {
            o.mode = Options::Mode::Balance;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double s = -1;
            // The web toolchain's library has only the integer from_chars: the engine's parse serves both.
            if (IsPlainDecimal(v, true) && !engine::ParseFloat(v, s)) s = -1;
            if (!(s >= 0) || s > 1e7) {
                error = "--seconds: \"" + v + "\" is not a number of seconds (a plain decimal such as 30 or 2.5)";
                return false;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint64_t n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // All three tests must pass before o.seed changes: 18446744073709551616 is all digits
            // but one too large, which only r.ec tells. The end pointer shows that the whole text
            // was read.
            if (!IsPlainDecimal(v, false) || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed: \"" + v + "\" is not a whole number (0 to 18446744073709551615)";
                return false;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return false;
        } else if (a == "--trace") {
            if (!path(o.traceFile)) return false;
        } else if (a == "--replay") {
            if (!path(o.replayFile)) return false;
        } else if (a == "--record") {
            if (!path(o.recordFile)) return false;
        } else if (a == "--autoplay") {
            if (!value(o.autoplay)) return false;
            // AttachAutomation parses the name again for the bot, so a new strategy must be known
            // in both places.
            if (o.autoplay != "good" && o.autoplay != "careless" && o.autoplay != "greedy") {
                error = "--autoplay: \"" + o.autoplay + "\" is not a strategy (good, careless or greedy)";
                return false;
            }
        } else if (a == "--fight-speed") {
            if (!value(v)) return false;
            if (v != "1" && v != "2") {
                error = "--fight-speed: \"" + v + "\" is not a fight speed (1 for normal, 2 for double)";
                return false;
            }
            o.fightSpeed = v == "1" ? 1 : 2;
        } else if (a == "--screenshot") {
            if (!path(o.screenshotFile)) return false;
        } else if (a == "--assets") {
            if (!path(o.assetsDir)) return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the folder would become
    // "/kingsroll" at the root. With neither variable, the data goes under the current folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kingsroll";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kingsroll";
    return "kingsroll-data";
}

std::string FindAssetsDir(const std::string& requested, const std::string& argv0) {
    namespace fs = std::filesystem;
    if (!requested.empty()) return requested;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    // For /opt/game/bin/kingsroll this tries /opt/game/bin/assets, then /opt/game/assets. The
    // config folder inside is required, so an unrelated folder named assets is passed over. If
    // neither fits, the path set at build time is returned unchecked, as a requested one is.
    for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
        if (fs::is_directory(candidate / "config", ec)) return candidate.string();
    return KR_SOURCE_ASSETS;
}

}  // namespace app
