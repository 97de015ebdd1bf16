// The canvas on screens of other sizes: the reference rectangle always fits, the canvas grows along
// the other axis, and window pixels (y down) map to canvas units (y up).
#include <gtest/gtest.h>

#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

using namespace engine;

// The expected factor is the smaller of width / 1080 and height / 1920, and the size is the screen
// divided by it. For 1536 x 2048 that is min(1.422, 1.067), so the width becomes 1536 / 1.067 =
// 1440. A screen of zero size gets factor 1 and the reference size.
TEST(CanvasScaleTest, TheReferenceFitsAndTheCanvasGrowsAlongTheLongerAxis) {
    struct Case {
        Vec2 screen;
        float factor;
        Vec2 size;
    };
    for (const Case& c : {Case{{1080, 1920}, 1, {1080, 1920}}, Case{{540, 960}, 0.5f, {1080, 1920}},
                          Case{{1080, 2400}, 1, {1080, 2400}}, Case{{1536, 2048}, 2048 / 1920.0f, {1440, 1920}},
                          Case{{0, 0}, 1, {1080, 1920}}}) {
        CanvasScale s = CanvasScale::For(c.screen);
        EXPECT_FLOAT_EQ(s.factor, c.factor) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(s.size.x, c.size.x, 0.01) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(s.size.y, c.size.y, 0.01) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(CanvasScaleTest, AScreenCanvasCoversTheScreenAndPixelsArriveInCanvasUnits) {
    test::EngineFixture f;
    // Set before the scene loads. 540 x 1200 gives factor 0.5, hence a canvas of 1080 x 2400.
    f.rt.screen().width = 540;
    f.rt.screen().height = 1200;
    GameObject* root = nullptr;
    f.Load([&](Scene& s) {
        root = &s.CreateObject("Canvas");
        root->transform().EnsureRect();
        root->AddComponent<Canvas>();
    });
    Rect r = root->rect()->WorldRect();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, 1080);
    EXPECT_FLOAT_EQ(r.height, 2400);
    // Pixel (135, 300) becomes x = 135 / 0.5 = 270 and y = 2400 - 300 / 0.5 = 1800; the position
    // is read after a frame has run.
    Pointer::Of(f.rt).FeedPixels(PointerInput::Kind::Down, {135, 300}, f.rt);
    f.Frames(1);
    EXPECT_EQ(Pointer::Of(f.rt).Position(), (Vec2{270, 1800})) << "a quarter across, a quarter down";
}
