// Drawing with GL ES 2 for real, on a window-less context: the loading screen's bar shows its fill
// colour up to its value and its track beyond, its percentage in white above it. Skipped on
// machines where no such context can be made.
#include <gtest/gtest.h>

#include "engine/scene/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/desktop/HeadlessGl.h"
#include "render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace {

struct Pixel {
    int r, g, b;
};

TEST(GlDrawing, TheLoadingScreensBarAndPercentageAreOnTheScreen) {
    const int w = 540, h = 960;
    platform::HeadlessGl gl;
    std::string error;
    if (!gl.Open(w, h, error)) GTEST_SKIP() << "no window-less GL ES 2 context: " << error;
    test::EngineFixture f;
    f.rt.screen().width = w;
    f.rt.screen().height = h;
    nlohmann::json layout;
    ASSERT_TRUE(engine::Layout::LoadFile(test::AssetsDir() + "/scenes/LoadingScene.json", layout, error)) << error;
    f.Load([&](engine::Scene& s) {
        std::vector<std::string> errors;
        for (const auto& e : layout["elements"]) engine::Layout::Build(s, nullptr, e, "LoadingScene.json", errors);
    });
    f.rt.Find("Canvas/ProgressBar")->GetComponent<engine::Slider>()->SetValue(0.5f);
    f.rt.Find("Canvas/ProgressText")->GetComponent<engine::Text>()->text = "50%";

    render::Renderer renderer;
    std::vector<std::string> warnings;
    ASSERT_TRUE(renderer.Init(test::AssetsDir(), error, warnings)) << error;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    renderer.Draw(f.rt, w, h);
    std::vector<std::uint8_t> rgba;
    renderer.ReadPixels(w, h, rgba);
    auto at = [&](float canvasX, float canvasY) {  // canvas units (1080 x 1920, y up)
        int x = static_cast<int>(canvasX * w / 1080), row = h - 1 - static_cast<int>(canvasY * h / 1920);
        const std::uint8_t* p = &rgba[(static_cast<size_t>(row) * w + x) * 4];
        return Pixel{p[0], p[1], p[2]};
    };
    // The bar spans 140..940 units at a height of 288; its fill (#FFC53D) reaches the middle.
    Pixel fill = at(300, 288), track = at(800, 288);
    EXPECT_GT(fill.r, 200);
    EXPECT_GT(fill.g, 150);
    EXPECT_LT(fill.b, 110);
    EXPECT_LT(track.r, 40);
    EXPECT_LT(track.g, 60);
    EXPECT_LT(track.b, 90);
    // "50%" in white above the bar, at a height of 372.
    int white = 0;
    for (int x = 420; x < 660; x += 2)
        for (int y = 340; y < 404; y += 2) {
            Pixel p = at(x, y);
            white += p.r > 235 && p.g > 235 && p.b > 235;
        }
    EXPECT_GT(white, 60);
    EXPECT_LE(renderer.DrawCalls(), 2) << "the interface is one batch";
}

}  // namespace
