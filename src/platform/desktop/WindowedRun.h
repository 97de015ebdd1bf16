// One windowed frame, the same on the desktop and in the browser: hands the window's size to the
// screen service and the mouse to the pointer, ticks the runtime (its render step draws), writes
// the screenshot when its time has come, and presents. While the window has lost its focus the game
// waits (its clock does not run), as a phone game pauses in the background.
//
// With a screenshot to take the run goes in fixed steps of 1/60 s, as a headless run does, so the
// picture at S seconds is the same on every machine; so does a run given several steps per frame.
#pragma once

#include <memory>
#include <ostream>

#include "platform/desktop/FrameClock.h"
#include "platform/desktop/GlfwWindow.h"
#include "platform/desktop/WindowOptions.h"
#include "render/Renderer.h"

namespace engine {
class Runtime;
}

namespace platform {

class WindowedRun {
public:
    WindowedRun(engine::Runtime& runtime, GlfwWindow& window, render::Renderer& renderer, const WindowOptions& options,
                std::ostream& err);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;

    // One frame; false once the run is over (then ExitCode says how it went).
    bool Frame();
    int ExitCode() const { return exitCode_; }
    bool Paused() const { return paused_; }

private:
    void FeedPointer();
    // Whether the run's seconds are over, or will be after that many more fixed steps.
    bool TimeIsUp(int stepsAhead) const;

    engine::Runtime& runtime_;
    GlfwWindow& window_;
    render::Renderer& renderer_;
    WindowOptions options_;
    std::ostream& err_;
    FrameClock clock_;
    bool paused_ = false;
    bool over_ = false;
    bool drawing_ = true;  // the frame's render step draws (only the last of several steps does)
    int exitCode_ = 0;
    // The frame's render step reaches this run through here; cleared when the run ends, since the
    // runtime outlives it.
    std::shared_ptr<WindowedRun*> self_;
};

}  // namespace platform
