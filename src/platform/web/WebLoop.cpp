// The browser's frame loop: the page calls one windowed frame per animation frame (a loop that
// blocked would freeze the tab). The window, the renderer and the run live as long as the page.
// After the first frame the page's body is marked data-first-frame="drawn" (and with the number
// of colours seen in it), which the web build's check waits for; data-scene names the scene shown.
//
// The page reaches the run through a few exported calls: the finger (kr_pointer), a hidden tab
// (kr_page_hidden pauses the frames; the page's script pauses the sound), the page's focus
// (kr_page_focus; a hidden or unfocused page tells the game it has lost the player, see
// WindowedRun), and, for checks and bots, where an interface element is on the canvas, what a label
// says and the game's clock (kr_locate, kr_text, kr_game_time).
// The page's speed option (Module.kingsrollSteps) runs that many fixed steps per frame.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/ObjectPath.h"
#include "engine/input/Pointer.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/ui/CanvasScale.h"
#include "engine/ui/Text.h"
#include "platform/desktop/RunInWindow.h"
#include "platform/desktop/WindowedRun.h"
#include "platform/web/WebHapticsDevice.h"
#include "platform/web/WebSaves.h"

#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's arguments are $0, $1...

namespace platform {
namespace {
struct WebRun {
    engine::Runtime* runtime = nullptr;
    GlfwWindow window;
    render::Renderer renderer;
    std::unique_ptr<WindowedRun> run;
    bool firstFrameMarked = false;
    bool hidden = false;
    bool blurred = false;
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
        EM_ASM({ document.body.setAttribute("data-run", "over"); });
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

void TellPageFocus(WebRun& web) {
    if (web.run) web.run->SetPageFocused(!web.hidden && !web.blurred);
}

// Answers of kr_locate and kr_text, kept until the next call.
std::string g_answer;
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
    runtime.SetHapticsDevice(std::make_unique<WebHapticsDevice>(&runtime.trace()));
    WebSaves::Attach(runtime.files());
    WindowOptions web = options;
    web.stepsPerFrame = EM_ASM_INT({ return Module.kingsrollSteps | 0; });
    g_web->run = std::make_unique<WindowedRun>(runtime, g_web->window, g_web->renderer, web, err);
    // The canvas takes the page's size at the screen's pixel ratio, now and whenever it changes.
    EM_ASM({ Module.kingsrollPage.fitCanvas(); });
    // Never returns: the page calls OneFrame from now on, and the caller's objects stay as they are.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
    return 0;
}

}  // namespace platform

extern "C" {

// The primary finger: kind 0 down, 1 move, 2 up, at canvas pixels (origin top-left, y down).
EMSCRIPTEN_KEEPALIVE void kr_pointer(int kind, double x, double y) {
    using K = engine::PointerInput::Kind;
    if (!platform::g_web || kind < 0 || kind > 2) return;
    const K kinds[] = {K::Down, K::Move, K::Up};
    engine::Runtime& rt = *platform::g_web->runtime;
    engine::Pointer::Of(rt).FeedPixels(kinds[kind], {static_cast<float>(x), static_cast<float>(y)}, rt);
}

// The tab is hidden (1) or shown again (0): the game waits while nobody sees it. A finger still
// down when the tab went away is lifted, so no drag stays stuck.
EMSCRIPTEN_KEEPALIVE void kr_page_hidden(int hidden) {
    platform::WebRun* web = platform::g_web;
    if (!web || web->hidden == (hidden != 0)) return;
    web->hidden = hidden != 0;
    platform::TellPageFocus(*web);
    engine::Pointer& pointer = engine::Pointer::Of(*web->runtime);
    if (web->hidden) {
        if (pointer.Held()) pointer.Feed(engine::PointerInput::Kind::Up, pointer.Position());
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
    EM_ASM({ document.body.setAttribute("data-paused", $0 ? "yes" : "no"); }, web->hidden ? 1 : 0);
}

// The page lost (0) or regained (1) the focus while it stays shown (another window in front).
EMSCRIPTEN_KEEPALIVE void kr_page_focus(int focused) {
    platform::WebRun* web = platform::g_web;
    if (!web || web->blurred == (focused == 0)) return;
    web->blurred = focused == 0;
    platform::TellPageFocus(*web);
}

// The centre of the active interface element at PATH (the input scripts' paths), in canvas
// pixels (origin top-left, y down) as "x y", or "" when it is missing or hidden.
EMSCRIPTEN_KEEPALIVE const char* kr_locate(const char* path) {
    platform::g_answer.clear();
    platform::WebRun* web = platform::g_web;
    if (!web || !path) return "";
    std::string why;
    auto point = engine::ScriptPlayer::InterfacePoint(*web->runtime, path, why);
    if (!point) return "";
    const engine::Screen& screen = web->runtime->screen();
    auto scale = engine::CanvasScale::For({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    engine::Vec2 px = scale.ToPixels(*point);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", px.x, px.y);
    platform::g_answer = text;
    return platform::g_answer.c_str();
}

// The text of the label at PATH, or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* kr_text(const char* path) {
    platform::g_answer.clear();
    platform::WebRun* web = platform::g_web;
    if (!web || !path) return "";
    engine::GameObject* o = engine::ObjectPath::Find(*web->runtime, path);
    const engine::Text* label = o ? o->GetComponent<engine::Text>() : nullptr;
    if (label) platform::g_answer = label->text;
    return platform::g_answer.c_str();
}
}

extern "C" {
// The game's clock in seconds (it stands still while the game is paused).
EMSCRIPTEN_KEEPALIVE double kr_game_time() { return platform::g_web ? platform::g_web->runtime->time().time : -1; }
}
