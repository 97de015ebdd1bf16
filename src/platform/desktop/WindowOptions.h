// How a windowed run goes: the window's first size, the assets the renderer reads, and when the
// run ends by itself (after a number of game seconds, writing a screenshot of that frame), and
// whether game time follows the clock or runs in fixed steps.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct WindowOptions {
    int width = 540;  // a portrait phone's shape
    int height = 960;
    std::string title = "Kingsroll";
    std::string assetsDir;
    std::optional<double> seconds;  // leave once this much game time has passed
    std::string screenshotFile;     // with `seconds`: a PNG of the frame at that time
    // More than 0: every frame runs this many of the game's frames in fixed steps of 1/60 s and draws
    // the last, so game time runs faster than real time whatever the frame rate (bots and checks in
    // a slow browser).
    int stepsPerFrame = 0;
};

}  // namespace platform
