// The GLFW window (see GlfwWindow.h).
#include "platform/desktop/GlfwWindow.h"

#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>

namespace platform {
namespace {
// GLFW's error callback carries no user pointer, so the last message waits here for Open to add to
// its own error.
std::string g_lastError;
void OnError(int, const char* description) { g_lastError = description ? description : "unknown"; }
int g_windows = 0;
}  // namespace

// Works only once Open has set the user pointer, which holds this object's address: the object
// must stay in place while the window lives.
GlfwWindow& GlfwWindow::Of(GLFWwindow* w) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

GlfwWindow::~GlfwWindow() {
    if (!window_) return;
    glfwDestroyWindow(window_);
    // glfwTerminate ends GLFW for the whole process, so with two open windows the first one
    // destroyed only takes the count from 2 to 1.
    if (--g_windows == 0) glfwTerminate();
}

bool GlfwWindow::Open(int width, int height, const std::string& title, std::string& error) {
    // GLFW allows this before glfwInit, and it has to come first for the reason of a failed init
    // to be caught.
    glfwSetErrorCallback(OnError);
    if (!glfwInit()) {
        error = "no window can be opened (" + g_lastError + "); is there a display? (try --headless, or xvfb-run)";
        return false;
    }
    ++g_windows;
    pointer_.reserve(64);
    // GL ES 2 from the system's GL library or through EGL, whichever the driver offers; with
    // multisampling when it can, without when not.
    const int apis[] = {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API};
    // The first success wins, in the order native with 4 samples, EGL with 4, native with 0, EGL
    // with 0: multisampling weighs more than the choice of API.
    for (int samples : {4, 0}) {
        for (int api : apis) {
            // Hints stay set between attempts, so each one starts from the defaults.
            glfwDefaultWindowHints();
            glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
            glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
            glfwWindowHint(GLFW_SAMPLES, samples);
            glfwWindowHint(GLFW_DEPTH_BITS, 24);
            window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
            if (window_) break;
        }
        // The inner break leaves only the loop over the APIs; this one keeps the window from being
        // replaced by the next sample count.
        if (window_) break;
    }
    if (!window_) {
        error = "no window with a GL ES 2 context can be opened (" + g_lastError + ")";
        return false;
    }
    glfwMakeContextCurrent(window_);
    // The interval belongs to the current context, so this has to follow glfwMakeContextCurrent.
    glfwSwapInterval(1);
    glfwSetWindowUserPointer(window_, this);
    glfwSetWindowSizeLimits(window_, 180, 320, GLFW_DONT_CARE, GLFW_DONT_CARE);
#ifndef __EMSCRIPTEN__
    // Resized, it keeps the shape it opened with: the interface is laid out for a portrait phone.
    glfwSetWindowAspectRatio(window_, width, height);
#endif
    // GLFW takes plain function pointers, so the callbacks capture nothing and find their window
    // through Of.
    glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int, int) { Of(w).RefreshSize(); });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
        // Key repeats are dropped too, so holding F11 toggles once.
        if (action != GLFW_PRESS) return;
        if (key == GLFW_KEY_ESCAPE) glfwSetWindowShouldClose(w, GLFW_TRUE);
        if (key == GLFW_KEY_F11) Of(w).ToggleFullscreen();
    });
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        GlfwWindow& self = Of(w);
        double x, y;
        glfwGetCursorPos(w, &x, &y);
        bool down = action == GLFW_PRESS;
        // Keeps Down and Up strictly alternating: after a focus loss has already lifted the
        // finger, the button's real release adds no second Up.
        if (down == self.mouseHeld_) return;
        self.mouseHeld_ = down;
        self.pointer_.push_back({down ? engine::PointerInput::Kind::Down : engine::PointerInput::Kind::Up,
                                 self.ToFramebuffer(x, y)});
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        // Moves are queued whether or not the button is held.
        Of(w).pointer_.push_back({engine::PointerInput::Kind::Move, Of(w).ToFramebuffer(x, y)});
    });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        GlfwWindow& self = Of(w);
        self.focused_ = focused == GLFW_TRUE;
        // A finger lifted when the window goes away: no drag stays stuck.
        if (!self.focused_ && self.mouseHeld_) {
            double x, y;
            glfwGetCursorPos(w, &x, &y);
            self.mouseHeld_ = false;
            self.pointer_.push_back({engine::PointerInput::Kind::Up, self.ToFramebuffer(x, y)});
        }
    });
    // The size callback reports changes only, so the first size is read here.
    RefreshSize();
    return true;
}

void GlfwWindow::RefreshSize() { glfwGetFramebufferSize(window_, &fbWidth_, &fbHeight_); }

engine::Vec2 GlfwWindow::ToFramebuffer(double x, double y) const {
    // The cursor is in window coordinates; on high-density screens the framebuffer has more pixels.
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    // A window 540 wide with a framebuffer of 1080 gives a scale of 2, so x 100 becomes 200. A
    // window size of 0 falls back to 1 instead of dividing by zero.
    float sx = ww > 0 ? static_cast<float>(fbWidth_) / ww : 1, sy = wh > 0 ? static_cast<float>(fbHeight_) / wh : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void GlfwWindow::PollEvents() { glfwPollEvents(); }
// Returns at the first event or when the time runs out; the callbacks above run inside this call,
// as they do in PollEvents.
void GlfwWindow::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }
void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }
double GlfwWindow::Now() const { return glfwGetTime(); }
bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(window_); }

void GlfwWindow::ToggleFullscreen() {
#ifndef __EMSCRIPTEN__
    if (!fullscreen_) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // Returns before the flag flips, so `fullscreen_` still tells the real state when there is
        // no monitor or mode.
        if (!mode) return;
        // Saved before the switch, because leaving fullscreen has to give back this place and
        // size.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedW_, &windowedH_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, GLFW_DONT_CARE);
    }
    fullscreen_ = !fullscreen_;
    // Brings the framebuffer size up to date at once, without waiting for the callback.
    RefreshSize();
#endif
}

}  // namespace platform
