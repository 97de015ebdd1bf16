// The game's --screenshot, as a player or CI runs it under a virtual display: the loading screen
// with its bar at one second, the main menu at three. Skipped where xvfb-run is missing.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "render/PngFile.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::array<int, 3> At(float canvasX, float canvasY) const {  // canvas units (1080 x 1920, y up)
        int x = static_cast<int>(canvasX * w / 1080), row = h - 1 - static_cast<int>(canvasY * h / 1920);
        const std::uint8_t* p = &rgba[(static_cast<size_t>(row) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Shot Take(double seconds, const test::TempDataDir& dir) {
    std::string file = dir.File("shot" + std::to_string(static_cast<int>(seconds)) + ".png");
    std::string cmd = "xvfb-run -a '" + test::GameBinary() + "' --screenshot '" + file + "' --seconds " +
                      std::to_string(seconds) + " --data-dir '" + dir.File("data") + "' >/dev/null 2>&1";
    int code = std::system(cmd.c_str());
    EXPECT_EQ(code, 0) << cmd;
    Shot s;
    std::string error;
    EXPECT_TRUE(render::PngFile::Read(file, s.w, s.h, s.rgba, error)) << error;
    return s;
}

TEST(Screenshot, TheLoadingScreenShowsItsBarAtOneSecondAndTheMainMenuFollows) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "no xvfb-run";
    test::TempDataDir dir;
    Shot loading = Take(1, dir);
    ASSERT_EQ(loading.w, 540);
    ASSERT_EQ(loading.h, 960);
    // A quarter of the way (the bar eases out over 7.5 s): yellow near its start, dark track at its end.
    auto fill = loading.At(200, 288), track = loading.At(850, 288);
    EXPECT_GT(fill[0], 200);
    EXPECT_LT(fill[2], 110);
    EXPECT_LT(track[0] + track[1] + track[2], 200);

    Shot menu = Take(3, dir);
    ASSERT_EQ(menu.w, 540);
    auto sea = menu.At(20, 960), play = menu.At(90, 136);
    EXPECT_GT(sea[2], sea[0] + 60) << "the map's sea at the left edge";
    EXPECT_GT(play[0], 200) << "the yellow play button";
    EXPECT_LT(play[2], 130);
    EXPECT_NE(menu.rgba, loading.rgba);
}

}  // namespace
