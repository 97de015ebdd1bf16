// Input scripts and recordings for the command line: --replay FILE plays a script into the pointer,
// --record FILE writes the run's pointer events in the same format, --autoplay STRATEGY lets the bot
// play (see docs/automation.md).
#include "app/Automation.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/bot/AutoplayBot.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptPlayer.h"

namespace app {
namespace {
std::shared_ptr<engine::ScriptPlayer> g_player;
std::shared_ptr<engine::InputRecorder> g_recorder;
std::shared_ptr<bot::AutoplayBot> g_bot;
}  // namespace

bool AttachAutomation(engine::Runtime& runtime, const AutomationOptions& options, std::string* error) {
    DetachAutomation();
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    // The command line's own check of the files (a script that is a folder, a recording over the
    // script), for callers that come here without it.
    Options files;
    files.replayFile = options.replayFile;
    files.recordFile = options.recordFile;
    if (std::string why; !CheckRunFiles(files, why)) return fail(why);
    std::vector<engine::InputScript::Item> items;
    if (!options.replayFile.empty()) {
        std::ifstream in(options.replayFile);
        if (!in) return fail(options.replayFile + ": cannot be read (missing?)");
        std::string why;
        if (!engine::InputScript::Parse(in, options.replayFile, items, why)) return fail(why);
    }
    std::unique_ptr<std::ofstream> out;
    if (!options.recordFile.empty()) {
        out = std::make_unique<std::ofstream>(options.recordFile, std::ios::out | std::ios::trunc);
        if (!*out) return fail(options.recordFile + ": cannot be written");
    }
    if (!options.replayFile.empty()) {
        std::string file = options.replayFile;
        g_player = engine::ScriptPlayer::Start(runtime, std::move(items), [file](const std::string& warning) {
            std::cerr << file << ": " << warning << '\n';
        });
    }
    if (!options.autoplay.empty()) {
        // One player at a time: the bot and a script would fight over the pointer.
        if (!options.replayFile.empty()) return fail("--autoplay and --replay both drive the pointer; give one of them");
        bot::AutoplayBot::Strategy strategy;
        if (!bot::AutoplayBot::ParseStrategy(options.autoplay, strategy))
            return fail("--autoplay: \"" + options.autoplay + "\" is not a strategy (good, careless or greedy)");
        g_bot = bot::AutoplayBot::Start(runtime, strategy);
    }
    if (out) g_recorder = engine::InputRecorder::Start(runtime, std::move(out));
    return true;
}

void DetachAutomation() {
    g_player.reset();
    g_bot.reset();
    g_recorder.reset();  // closes (and flushes) the recording
}

}  // namespace app
