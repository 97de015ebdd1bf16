// A windowed frame (see WindowedRun.h).
#include "platform/desktop/WindowedRun.h"

#include "engine/core/Runtime.h"
#include "engine/input/Pointer.h"

namespace platform {

WindowedRun::WindowedRun(engine::Runtime& rt, GlfwWindow& window, render::Renderer& renderer,
                         const WindowOptions& options, std::ostream& err)
    : runtime_(rt), window_(window), renderer_(renderer), options_(options), err_(err),
      self_(std::make_shared<WindowedRun*>(this)) {
    runtime_.AddPhaseHandler(engine::Phase::Render, [self = self_] {
        if (WindowedRun* run = *self; run && run->drawing_)
            run->renderer_.Draw(run->runtime_, run->window_.FramebufferWidth(), run->window_.FramebufferHeight());
    });
}

WindowedRun::~WindowedRun() { *self_ = nullptr; }

void WindowedRun::FeedPointer() {
    auto& events = window_.TakePointerEvents();
    engine::Pointer& pointer = engine::Pointer::Of(runtime_);
    for (const auto& e : events) pointer.FeedPixels(e.kind, e.pixels, runtime_);
    events.clear();
}

bool WindowedRun::TimeIsUp() const {
    return options_.seconds && runtime_.time().time + 1e-7 >= *options_.seconds;
}

void WindowedRun::SetPageFocused(bool focused) {
    pageFocused_ = focused;
    TellFocus();
}

void WindowedRun::TellFocus() {
    if (!FixedSteps()) runtime_.focus().Set(window_.Focused() && pageFocused_);
}

bool WindowedRun::Frame() {
    if (over_) return false;
    window_.PollEvents();
    if (window_.ShouldClose()) {
        over_ = true;
        return false;
    }
    TellFocus();
    if (!window_.Focused() && options_.screenshotFile.empty()) {
        // Paused in the background: the mouse's lift (fed on the focus loss) still arrives, and the
        // still frame is drawn again so an uncovered or resized window shows it.
        if (!paused_) FeedPointer();
        paused_ = true;
        renderer_.Draw(runtime_, window_.FramebufferWidth(), window_.FramebufferHeight());
        window_.SwapBuffers();
        return true;
    }
    if (paused_) {
        paused_ = false;
        clock_.Reset(window_.Now());
    }
    int w = window_.FramebufferWidth(), h = window_.FramebufferHeight();
    if (w > 0 && h > 0) {
        runtime_.screen().width = w;
        runtime_.screen().height = h;
    }
    FeedPointer();
    // The page's speed option: several of the game's frames, of which the last is drawn.
    const int frames = options_.stepsPerFrame > 0 ? options_.stepsPerFrame : 1;
    for (int frame = 1; frame <= frames && !over_; ++frame) {
        const float dt = FixedSteps() ? engine::Time::kHeadlessStep : static_cast<float>(clock_.Next(window_.Now()));
        int steps = engine::Runtime::kMaxStepsPerFrame;
        if (options_.seconds) steps = runtime_.StepsUntil(*options_.seconds, dt);
        drawing_ = frame == frames || (options_.seconds && steps <= runtime_.StepsPerFrame());
        runtime_.Tick(dt, steps);
        over_ = TimeIsUp();
    }
    // A run in fixed steps that stands paused with nothing left to resume it (a script paused the
    // battle) ends after as many frames as its seconds would draw, as a headless run does.
    if (FixedSteps() && options_.seconds && runtime_.Paused() &&
        ++pausedFrames_ > *options_.seconds / engine::Time::kHeadlessStep + 1)
        over_ = true;
    drawing_ = true;
    if (over_) {
        if (!options_.screenshotFile.empty()) {
            std::string error;
            if (!renderer_.WriteScreenshot(options_.screenshotFile, w, h, error)) {
                err_ << "kingsroll: " << error << "\n";
                exitCode_ = 1;
            }
        }
    }
    window_.SwapBuffers();
    return !over_;
}

}  // namespace platform
