// The desktop's frame loop: a plain loop over windowed frames; a game paused in the background
// sleeps until the window has something to say, and one paused in front draws no faster than the
// screen's rate when the driver does not wait for it.
#include <iostream>

#include "engine/core/Runtime.h"
#include "platform/desktop/RunInWindow.h"
#include "platform/desktop/WindowedRun.h"

namespace platform {

int RunInWindow(engine::Runtime& runtime, const WindowOptions& options, std::ostream& err) {
    GlfwWindow window;
    std::string error;
    if (!window.Open(options.width, options.height, options.title, error)) {
        err << "kingsroll: " << error << "\n";
        return 1;
    }
    render::Renderer renderer;
    std::vector<std::string> warnings;
    if (!renderer.Init(options.assetsDir, error, warnings)) {
        err << "kingsroll: " << error << "\n";
        return 1;
    }
    for (const auto& w : warnings) err << "kingsroll: " << w << "\n";
    WindowedRun run(runtime, window, renderer, options, err);
    while (run.Frame()) {
        if (run.Paused()) window.WaitEvents(0.25);
        else if (runtime.Paused() && options.screenshotFile.empty()) window.WaitEvents(1.0 / 60);
    }
    return run.ExitCode();
}

}  // namespace platform
