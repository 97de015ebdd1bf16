// The browser's frame loop: the page calls one windowed frame per animation frame (a loop that
// blocked would freeze the tab). The window, the renderer and the run live as long as the page.
// After the first frame the page's body is marked data-first-frame="drawn" (and with the number
// of colours seen in it), which the web build's check waits for; data-scene names the scene shown.
#include <emscripten/emscripten.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/desktop/RunInWindow.h"
#include "platform/desktop/WindowedRun.h"

#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's arguments are $0, $1...

namespace platform {
namespace {
struct WebRun {
    engine::Runtime* runtime = nullptr;
    GlfwWindow window;
    render::Renderer renderer;
    std::unique_ptr<WindowedRun> run;
    bool firstFrameMarked = false;
    std::string scene;
};
WebRun* g_web = nullptr;

void MarkFirstFrame(WebRun& web) {
    int w = web.window.FramebufferWidth(), h = web.window.FramebufferHeight();
    std::vector<std::uint8_t> pixels;
    web.renderer.ReadPixels(w, h, pixels);
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < pixels.size() && colours.size() < 1000; i += 4 * 97)
        colours.insert(pixels[i] | (pixels[i + 1] << 8) | (pixels[i + 2] << 16));
    EM_ASM({
        document.body.setAttribute("data-first-frame", "drawn");
        document.body.setAttribute("data-frame-colours", String($0));
    }, static_cast<int>(colours.size()));
}

void OneFrame(void*) {
    WebRun& web = *g_web;
    if (!web.run->Frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!web.firstFrameMarked) {
        web.firstFrameMarked = true;
        MarkFirstFrame(web);
    }
    const std::string& scene = web.runtime->scenes().ActiveSceneName();
    if (scene != web.scene) {
        web.scene = scene;
        EM_ASM({ document.body.setAttribute("data-scene", UTF8ToString($0)); }, scene.c_str());
    }
}
}  // namespace

int RunInWindow(engine::Runtime& runtime, const WindowOptions& options, std::ostream& err) {
    g_web = new WebRun();  // lives with the page
    g_web->runtime = &runtime;
    std::string error;
    if (!g_web->window.Open(options.width, options.height, options.title, error)) {
        err << "kingsroll: " << error << "\n";
        return 1;
    }
    std::vector<std::string> warnings;
    if (!g_web->renderer.Init(options.assetsDir, error, warnings)) {
        err << "kingsroll: " << error << "\n";
        return 1;
    }
    for (const auto& w : warnings) err << "kingsroll: " << w << "\n";
    g_web->run = std::make_unique<WindowedRun>(runtime, g_web->window, g_web->renderer, options, err);
    // Never returns: the page calls OneFrame from now on, and the caller's objects stay as they are.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
    return 0;
}

}  // namespace platform
