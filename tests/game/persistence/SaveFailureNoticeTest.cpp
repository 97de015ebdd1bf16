// The notice that progress cannot be saved: it comes up once a write has failed or the preference
// store could not be read, stays for its seconds or until a press, lets that press through, and
// never comes back in the run; the game binary shows it over a data folder that is a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/Pointer.h"
#include "engine/scene/Scene.h"
#include "game/persistence/SaveFailureNotice.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

struct NoticeFixture : test::EngineFixture {
    game::SaveFailureNotice* notice = nullptr;
    engine::GameObject* panel = nullptr;

    NoticeFixture() {
        Load([this](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("SaveNotice");
            panel = &scene.CreateObject("Panel", &root);
            notice = &root.AddComponent<game::SaveFailureNotice>();
            notice->panel = panel;
            notice->showSeconds = 2;
        });
    }
    void FailAWrite() { rt.files().ReplaceText(dir.File("no-such-folder/save.json"), "x\n"); }
    std::size_t Shown() { return rt.trace().Events("save_notice_shown").size(); }
};

}  // namespace

TEST(SaveFailureNoticeTest, ShowsOnceForItsSecondsOrUntilAPress) {
    struct Case {
        const char* what;
        bool unreadableStore;  // else a write fails
        bool press;            // closes it before its seconds are up
        const char* reason;
    };
    for (const Case& c : {Case{"a failed write, left alone", false, false, "write_failed"},
                          Case{"a failed write, pressed", false, true, "write_failed"},
                          Case{"an unreadable store", true, false, "store_unreadable"}}) {
        SCOPED_TRACE(c.what);
        NoticeFixture f;
        f.Frames(3);
        EXPECT_FALSE(f.panel->ActiveSelf()) << "nothing to tell yet";
        if (c.unreadableStore) {
            std::filesystem::create_directory(f.dir.File("preferences.json"));
            std::string message;
            EXPECT_FALSE(f.rt.prefs().Load(&message));
        } else {
            f.FailAWrite();
        }
        f.Frames(1);
        EXPECT_TRUE(f.panel->ActiveSelf());
        ASSERT_EQ(f.Shown(), 1u);
        EXPECT_EQ(f.rt.trace().Events("save_notice_shown")[0]["reason"], c.reason);
        if (c.press) {
            engine::Pointer::Of(f.rt).Feed(engine::PointerInput::Kind::Down, {540, 960});
            f.Frames(1);
            EXPECT_FALSE(f.panel->ActiveSelf()) << "a press closes it";
        } else {
            f.Seconds(1.5);
            EXPECT_TRUE(f.panel->ActiveSelf()) << "still up within its seconds";
            f.Seconds(0.6);
            EXPECT_FALSE(f.panel->ActiveSelf()) << "gone after its seconds";
        }
        f.FailAWrite();
        f.Seconds(1);
        EXPECT_FALSE(f.panel->ActiveSelf()) << "told once a run";
        EXPECT_EQ(f.Shown(), 1u);
    }
}

TEST(SaveFailureNoticeTest, AGameOverADataFolderThatIsAFileGoesOnAndTellsThePlayer) {
    test::TempDataDir dir;
    const std::string notAFolder = dir.File("data");
    std::ofstream(notAFolder) << "not a folder";
    // The bot presses Battle: the loading scene comes a second time, and with it a second copy of
    // the notice, which must not tell the player again.
    auto run = test::RunGame(
        {"--headless", "--autoplay", "good", "--seconds", "5", "--data-dir", notAFolder, "--trace", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::CountEvents(run.TraceLines(), "save_notice_shown"), 1) << "once in a run";
    EXPECT_NE(run.err.find("your progress cannot be saved"), std::string::npos) << run.err;
    EXPECT_GE(test::CountEvents(run.TraceLines(), "scene_loaded"), 3) << "the game goes on to the menu and the battle";
}
