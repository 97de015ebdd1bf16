// Driving a run from an input script (--replay FILE) and recording a run's input (--record FILE).
#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace app {

struct AutomationOptions {
    std::string replayFile;  // empty: no script
    std::string recordFile;  // empty: no recording
    std::string autoplay;    // empty: no bot; a strategy of the autoplay bot
};

// Hooks the script player and the recorder into the runtime's frame. Returns false, with a message
// naming the file and the line, when the script cannot be read.
bool AttachAutomation(engine::Runtime& runtime, const AutomationOptions& options, std::string* error);
// Ends the recording (flushes the file).
void DetachAutomation();

}  // namespace app
