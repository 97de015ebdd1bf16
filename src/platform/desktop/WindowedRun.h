// One windowed frame, the same on the desktop and in the browser: hands the window's size to the
// screen service and the mouse to the pointer, ticks the runtime (its render step draws), writes
// the screenshot when its time has come, and presents. While the window has lost its focus the game
// waits (its clock does not run), as a phone game pauses in the background. The runtime's focus
// service hears when the window (or, in the browser, the page) loses or regains the player, so
// that the game can pause itself where it matters.
//
// With a screenshot to take the run goes in fixed steps of 1/60 s, as a headless run does, so the
// picture at S seconds is the same on every machine; so does a run given several frames of the game
// per frame. Neither tells the runtime of focus: what they show must not depend on the desktop.
// Such a run that stands paused (a script paused the battle) ends after as many frames as its
// seconds would draw, its screenshot showing the paused frame.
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
    // The page has the player (shown and focused) or not; the window's own focus counts besides.
    void SetPageFocused(bool focused);

private:
    void FeedPointer();
    // Whether the run's seconds are over.
    bool TimeIsUp() const;
    bool FixedSteps() const { return !options_.screenshotFile.empty() || options_.stepsPerFrame > 0; }
    // Tells the runtime's focus service whether the player is with the game.
    void TellFocus();

    engine::Runtime& runtime_;
    GlfwWindow& window_;
    render::Renderer& renderer_;
    WindowOptions options_;
    std::ostream& err_;
    FrameClock clock_;
    bool paused_ = false;
    bool pageFocused_ = true;
    double pausedFrames_ = 0;  // the runtime's paused frames (a run in fixed steps gives up on them)
    bool over_ = false;
    bool drawing_ = true;  // the frame's render step draws (only the last of several steps does)
    int exitCode_ = 0;
    // The frame's render step reaches this run through here; cleared when the run ends, since the
    // runtime outlives it.
    std::shared_ptr<WindowedRun*> self_;
};

}  // namespace platform
