// The game's window through GLFW (on the web, the toolkit's emulation over the page's canvas): a
// resizable portrait window with a GL ES 2 context, its framebuffer size, and what the player does
// with it, gathered between frames — the mouse's main button and movement as the finger, Esc,
// F11 for fullscreen, and focus.
#pragma once

#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/math/Vec.h"

struct GLFWwindow;

namespace platform {

class GlfwWindow {
public:
    struct PointerEvent {
        engine::PointerInput::Kind kind;
        engine::Vec2 pixels;  // framebuffer pixels, origin top-left, y down
    };

    GlfwWindow() = default;
    GlfwWindow(const GlfwWindow&) = delete;
    ~GlfwWindow();

    // False with a message when no window with a GL ES 2 context can be made (no display?).
    bool Open(int width, int height, const std::string& title, std::string& error);
    void PollEvents();
    void WaitEvents(double seconds);
    void SwapBuffers();
    double Now() const;

    bool ShouldClose() const;
    void ToggleFullscreen();
    int FramebufferWidth() const { return fbWidth_; }
    int FramebufferHeight() const { return fbHeight_; }
    bool Focused() const { return focused_; }

    // The pointer's events since the last call, oldest first (the storage is kept).
    std::vector<PointerEvent>& TakePointerEvents() { return pointer_; }
    bool MouseHeld() const { return mouseHeld_; }

private:
    static GlfwWindow& Of(GLFWwindow* w);
    engine::Vec2 ToFramebuffer(double x, double y) const;
    void RefreshSize();

    GLFWwindow* window_ = nullptr;
    int fbWidth_ = 0, fbHeight_ = 0;
    bool focused_ = true;
    bool mouseHeld_ = false;
#ifndef __EMSCRIPTEN__  // the page's own fullscreen serves in the browser
    bool fullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
#endif
    std::vector<PointerEvent> pointer_;
};

}  // namespace platform
