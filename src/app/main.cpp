// Kingsroll's entry point: reads the command line, then checks the configuration, prints the
// balance table, or runs the game
// headless (fixed steps, trace) or in its window.
#include <iostream>
#include <string>
#include <vector>

#include "app/BalanceRun.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "game/config/ConfigCheck.h"
#include "scenes/ConfigTemplates.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#ifdef KR_HAS_WINDOW
#include "platform/desktop/RunInWindow.h"
#endif

namespace {
constexpr double kDefaultHeadlessSeconds = 10.0;

int CheckConfigCommand(const app::Options& options, const std::string& assetsDir) {
    std::string dir = options.checkConfigDir.empty() ? assetsDir + "/config" : options.checkConfigDir;
    scenes::SceneAssets scenes;
    std::vector<std::string> faults;
    const bool layoutsRead = scenes.Load(assetsDir, faults);
    const auto configOptions = scenes::ConfigOptions(scenes, faults);
    const auto loaded = game::LoadGameConfig(dir, configOptions);
    int code = game::ReportConfig(loaded, dir, std::cout, std::cerr);
    if (loaded.Ok()) scenes::CheckConfigTemplates(*loaded.config, dir, scenes, faults);
    if (options.checkConfigDir.empty()) {
        // The shipped assets: the scene layouts are checked too, with the battle built from the
        // configuration.
        if (loaded.Ok()) scenes.SetConfig(&*loaded.config);
        if (layoutsRead && loaded.Ok()) scenes::CheckScenes(scenes, app::DefaultDataDir(), faults);
        if (faults.empty())
            std::cout << "scenes: " << scenes::SceneNames().size() << " layouts\n";
    }
    for (auto& f : faults) std::cerr << f << "\n";
    if (!faults.empty()) code = 1;
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    std::string error;
    if (!app::ParseCommandLine(args, options, error)) {
        std::cerr << "kingsroll: " << error << "\n" << app::Usage();
        return 2;
    }
    switch (options.mode) {
        case app::Options::Mode::Help: std::cout << app::Usage(); return 0;
        case app::Options::Mode::Version: std::cout << "kingsroll " << KR_VERSION << "\n"; return 0;
        case app::Options::Mode::CheckConfig:
            return CheckConfigCommand(options, app::FindAssetsDir(options.assetsDir, argv[0]));
        case app::Options::Mode::Balance:
            return app::RunBalanceCommand(app::FindAssetsDir(options.assetsDir, argv[0]), options.seed, options.dataDir, std::cout,
                                          std::cerr);
        case app::Options::Mode::Play: break;
    }

    // Files the run reads and writes are checked before anything is opened: a script must not be
    // truncated by the trace or the recording meant to sit beside it.
    if (!app::CheckRunFiles(options, error)) {
        std::cerr << "kingsroll: " << error << "\n";
        return 2;
    }
    std::string assetsDir = app::FindAssetsDir(options.assetsDir, argv[0]);
#ifdef KR_HAS_WINDOW
    const bool buildHasWindow = true;
#else
    const bool buildHasWindow = false;
#endif
    if (!options.screenshotFile.empty() && (options.headless || !options.seconds || !buildHasWindow)) {
        std::cerr << "kingsroll: --screenshot needs a window and --seconds S (the frame at S seconds)"
                  << (buildHasWindow ? "" : "; this build has no window") << "\n";
        return 2;
    }
    app::Game game;
#ifdef KR_HAS_WINDOW
    if (!options.headless) {
        if (!game.Start(options, assetsDir, std::cerr)) return 1;
        platform::WindowOptions window;
        window.assetsDir = assetsDir;
        window.seconds = options.seconds;
        window.screenshotFile = options.screenshotFile;
        int code = platform::RunInWindow(game.runtime(), window, std::cerr);
        if (!game.Stop(std::cerr) && code == 0) code = 1;
        return code;
    }
#else
    // This build has no window: a run without --headless plays headless and prints its trace.
    if (!options.headless && options.traceFile.empty()) options.traceFile = "-";
#endif
    if (!game.Start(options, assetsDir, std::cerr)) return 1;
    game.RunHeadless(options.seconds.value_or(kDefaultHeadlessSeconds));
    return game.Stop(std::cerr) ? 0 : 1;
}
