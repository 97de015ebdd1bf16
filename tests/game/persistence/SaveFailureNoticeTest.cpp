// The notice that progress cannot be saved: it comes up once a write has failed or the preference
// store could not be read, stays for its seconds or until a press, lets that press through, and
// never comes back in the run; the game binary shows it over a data folder that is a file. The
// notice that some saved progress could not be read comes up, with its own text, for a preference
// file that was broken and set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Pointer.h"
#include "engine/scene/Scene.h"
#include "game/persistence/SaveFailureNotice.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

struct NoticeFixture : test::EngineFixture {
    game::SaveFailureNotice* notice = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* cannotSave = nullptr;
    engine::GameObject* cannotRead = nullptr;

    NoticeFixture() {
        Load([this](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("SaveNotice");
            panel = &scene.CreateObject("Panel", &root);
            cannotSave = &scene.CreateObject("CannotSave", panel);
            cannotRead = &scene.CreateObject("CannotRead", panel);
            notice = &root.AddComponent<game::SaveFailureNotice>();
            notice->panel = panel;
            notice->cannotSaveText = cannotSave;
            notice->cannotReadText = cannotRead;
            notice->showSeconds = 2;
        });
    }
    void FailAWrite() { rt.files().ReplaceText(dir.File("no-such-folder/save.json"), "x\n"); }
    // A preference file cut off in its second member, loaded again.
    void BreakTheStore() {
        std::ofstream(dir.File("preferences.json")) << "{\n \"ints\": {\n  \"LevelIndex\": 2,\n  \"GameCon";
        std::string message;
        EXPECT_FALSE(rt.prefs().Load(&message));
    }
    std::size_t Shown() { return rt.trace().Events("save_notice_shown").size(); }
    std::string Reason(std::size_t i) { return rt.trace().Events("save_notice_shown").at(i)["reason"]; }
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

TEST(SaveFailureNoticeTest, ABrokenStoreSetAsideIsToldWithItsOwnTextAndDoesNotHideAFailedWrite) {
    NoticeFixture f;
    f.Frames(1);
    f.BreakTheStore();
    f.Frames(1);
    ASSERT_EQ(f.Shown(), 1u);
    EXPECT_EQ(f.Reason(0), "store_broken");
    EXPECT_TRUE(f.panel->ActiveSelf());
    EXPECT_TRUE(f.cannotRead->ActiveSelf());
    EXPECT_FALSE(f.cannotSave->ActiveSelf());
    EXPECT_EQ(f.rt.prefs().GetInt("LevelIndex"), 2) << "what was whole is kept";

    // A write that fails while it is up is told after it, with the other text.
    f.FailAWrite();
    f.Seconds(1);
    EXPECT_EQ(f.Shown(), 1u);
    engine::Pointer::Of(f.rt).Feed(engine::PointerInput::Kind::Down, {540, 960});
    f.Frames(2);
    ASSERT_EQ(f.Shown(), 2u);
    EXPECT_EQ(f.Reason(1), "write_failed");
    EXPECT_TRUE(f.cannotSave->ActiveSelf());
    EXPECT_FALSE(f.cannotRead->ActiveSelf());
    f.Seconds(2.1);
    EXPECT_FALSE(f.panel->ActiveSelf());
    f.Seconds(1);
    EXPECT_EQ(f.Shown(), 2u) << "each told once a run";
}

TEST(SaveFailureNoticeTest, AGameStartedOnABrokenStoreKeepsWhatWasWholeAndTellsThePlayer) {
    test::TempDataDir data;
    const std::string store = data.File("preferences.json");
    const std::string cut = "{\n \"ints\": {\n  \"LevelIndex\": 2,\n  \"MainMenuPhaseFin";
    std::ofstream(store) << cut;
    auto run = test::RunGame({"--headless", "--seconds", "2", "--data-dir", data.str(), "--trace", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> shown;
    for (const auto& l : run.TraceLines())
        if (l["ev"] == "save_notice_shown") shown.push_back(l);
    ASSERT_EQ(shown.size(), 1u) << run.out;
    EXPECT_EQ(shown[0]["reason"], "store_broken");
    EXPECT_NE(shown[0]["error"].get<std::string>().find(store + ".broken"), std::string::npos) << shown[0].dump();
    EXPECT_NE(run.err.find("some saved progress could not be read"), std::string::npos) << run.err;
    std::ostringstream kept, written;
    kept << std::ifstream(store + ".broken").rdbuf();
    written << std::ifstream(store).rdbuf();
    EXPECT_EQ(kept.str(), cut) << "the broken file is kept as it was";
    EXPECT_NE(written.str().find("\"LevelIndex\": 2"), std::string::npos) << written.str();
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
