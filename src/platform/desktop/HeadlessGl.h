// A GL ES 2 context with no window or display (EGL on Mesa's surfaceless platform, drawing into an
// off-screen surface): the benchmark and the renderer's tests draw with it on machines without a
// screen.
#pragma once

#include <string>

namespace platform {

class HeadlessGl {
public:
    HeadlessGl() = default;
    HeadlessGl(const HeadlessGl&) = delete;
    ~HeadlessGl();

    // False with a message when no such context can be made (no EGL, or no GL ES 2 driver).
    bool Open(int width, int height, std::string& error);
    std::string Renderer() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace platform
