// The windowed run of a started game: opens the window (the browser's canvas on the web), draws
// every frame and ticks the runtime until the player leaves (Esc or closing the window) or the
// run's time is up. Returns the exit code; faults are written to `err`. On the web it returns
// only if the start fails: the browser then calls the frame on its own.
#pragma once

#include <ostream>

#include "platform/desktop/WindowOptions.h"

namespace engine {
class Runtime;
}

namespace platform {

int RunInWindow(engine::Runtime& runtime, const WindowOptions& options, std::ostream& err);

}  // namespace platform
