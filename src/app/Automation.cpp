// Input scripts and recordings: not yet wired to a pointer layer.
#include "app/Automation.h"

namespace app {

bool AttachAutomation(engine::Runtime&, const AutomationOptions& options, std::string* error) {
    if (options.replayFile.empty() && options.recordFile.empty()) return true;
    if (error) *error = "input scripts are not supported yet";
    return false;
}

void DetachAutomation() {}

}  // namespace app
