// The loading screen: its waits before the background load, the bar's fixed-time fill and its text.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/Loader.h"
#include "game/flow/LoadingScene.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {
struct LoadingSceneTest : ::testing::Test {
    test::EngineFixture f;
    scenes::SceneAssets assets;
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(assets.Load(test::AssetsDir(), errors)) << errors.front();
        ASSERT_TRUE(assets.LoadConfig(errors)) << errors.front();
        scenes::RegisterScenes(f.rt, assets);
    }
    void TearDown() override { game::Loader::SetToBattleScene(false); }
    double SceneLoadedAt(const std::string& scene) {
        for (auto& e : f.rt.trace().Events("scene_loaded"))
            if (e["scene"] == scene) return e["t"].get<double>();
        return -1;
    }
    game::LoadingScene* Screen() { return f.rt.ActiveScene().Find("LoadingScene")->GetComponent<game::LoadingScene>(); }
};
}  // namespace

TEST_F(LoadingSceneTest, LeadsToTheMainMenuAfterOneAndAHalfSecondsPlusTheLoad) {
    game::Loader::SetToBattleScene(false);
    game::Loader::Load(game::Loader::Scene::LoadingScene);
    f.Frames(1);  // the switch happens at the end of the frame; the screen's first frame is the next
    f.Seconds(1.5);
    f.Frames(1);  // the wait is over: the background load starts, and takes a frame
    EXPECT_EQ(f.rt.scenes().ActiveSceneName(), "LoadingScene");
    f.Frames(1);
    EXPECT_EQ(f.rt.scenes().ActiveSceneName(), "MainMenu");
    EXPECT_NEAR(SceneLoadedAt("MainMenu") - SceneLoadedAt("LoadingScene"), 1.5 + 2.0 / 60, 1e-3);
}

TEST_F(LoadingSceneTest, LeadsToTheBattleAfterTwoAndAHalfSecondsPlusTheLoad) {
    game::Loader::SetToBattleScene(true);
    f.rt.LoadSceneNow("LoadingScene");  // as at start-up: its first frame is frame 0
    f.Seconds(2.5);                     // the wait is over: the background load starts
    EXPECT_EQ(f.rt.scenes().ActiveSceneName(), "LoadingScene");
    f.Frames(1);
    EXPECT_EQ(f.rt.scenes().ActiveSceneName(), "GameScene");
    EXPECT_TRUE(game::Loader::IsBattleScene());
}

TEST_F(LoadingSceneTest, BarFillsOverSevenAndAHalfSecondsAndTheTextFollowsIt) {
    f.rt.LoadSceneNow("LoadingScene");
    game::LoadingScene* screen = Screen();
    f.Frames(1);
    f.Seconds(1.0);
    // Ease-out over 7.5 s: one second in, the bar is at 1 - (1 - 1/7.5)^2.
    float expected = 1 - (1 - 1 / 7.5f) * (1 - 1 / 7.5f);
    EXPECT_NEAR(screen->progressBar->value(), expected, 1e-3);
    EXPECT_EQ(screen->progressText->text, "25%");
    EXPECT_FALSE(screen->loadingImg->ActiveSelf());
    // One long frame past the fill's end: the bar is full and the image shows, before the menu arrives.
    f.rt.Tick(7.0f);
    EXPECT_EQ(screen->progressBar->value(), 1.0f);
    EXPECT_EQ(screen->progressText->text, "100%");
    EXPECT_TRUE(screen->loadingImg->ActiveSelf());
}

TEST(LoadingScenePercentTest, WholeNumberFollowedByPercentSign) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.0f, "0%"}, {0.5f, "50%"}, {0.125f, "13%"}, {0.994f, "99%"}, {0.996f, "100%"}, {1.0f, "100%"}};
    for (const auto& c : cases) EXPECT_EQ(game::LoadingScene::PercentText(c.value), c.text) << c.value;
}
