// Fights at the player's pace, played by the bots: a run at double fight speed draws about half
// the frames of every fight and lives exactly the run at normal speed (the same trace but for its
// frame numbers and its "fight_speed" lines, so the same money and outcomes); a pause in the middle
// of a fight or of a drag, however it comes and however long it lasts, changes nothing of the
// battle; and leaving a battle from the pause panel leaves the saved game as closing the game then
// would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/Game.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "support/RunGame.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
using Lines = std::vector<nlohmann::json>;

// The trace as it reads without its frame numbers and without `dropped` events.
std::vector<std::string> Timeline(const Lines& lines, const char* dropped) {
    std::vector<std::string> out;
    for (nlohmann::json line : lines) {
        if (line["ev"] == dropped) continue;
        line.erase("frame");
        out.push_back(line.dump());
    }
    return out;
}

// The drawn frames of each fight: from its start to its end, or to the end panel after a defeat.
std::vector<long> FightFrames(const Lines& lines) {
    std::vector<long> frames;
    long start = -1;
    for (const auto& l : lines) {
        if (l["ev"] == "fight_started") start = l["frame"].get<long>();
        if ((l["ev"] == "fight_ended" || l["ev"] == "end_panel_shown") && start >= 0) {
            frames.push_back(l["frame"].get<long>() - start);
            start = -1;
        }
    }
    return frames;
}

// A game in this process played by the good bot over its own data directory, its trace kept.
struct BotGame {
    test::TempDataDir data;
    app::Game game;
    Lines lines;
    explicit BotGame(const char* bot = "good", std::string dir = "") {
        app::Options options;
        options.headless = true;
        options.autoplay = bot ? bot : "";
        options.dataDir = dir.empty() ? data.str() : dir;
        std::ostringstream err;
        if (!game.Start(options, test::AssetsDir(), err)) ADD_FAILURE() << err.str();
        rt().trace().SetCapture(true);
    }
    ~BotGame() { game.Stop(); }
    engine::Runtime& rt() { return game.runtime(); }
    void Frame() {
        rt().Step();
        for (const auto& line : rt().trace().Captured())
            if (line["ev"] != "sound") lines.push_back(nlohmann::json::parse(line.dump()));
        rt().trace().ClearCaptured();
    }
    int Count(const char* ev) const {
        int n = 0;
        for (const auto& l : lines) n += l["ev"] == ev;
        return n;
    }
    // Plays until the trace has its n-th `ev`, then `seconds` more (game seconds).
    void PlayTo(const char* ev, int n, double seconds) {
        while (Count(ev) < n && rt().time().time < 600) Frame();
        ASSERT_EQ(Count(ev), n) << ev;
        PlayFor(seconds);
    }
    // Plays until the main menu is up, then `seconds` more.
    void PlayToMenu(double seconds) {
        while (rt().scenes().ActiveSceneName() != "MainMenu" && rt().time().time < 600) Frame();
        ASSERT_EQ(rt().scenes().ActiveSceneName(), "MainMenu");
        PlayFor(seconds);
    }
    void PlayFor(double seconds) {
        const double end = rt().time().time + seconds;
        while (rt().time().time + 1e-7 < end) Frame();
    }
    void Click(const std::string& path) {
        engine::GameObject* o = rt().Find(path);
        engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
};

// The saved game: every file of the data directory but the analytics log, with what it holds.
std::map<std::string, std::string> SavedGame(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == "analytics.jsonl") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files[name] = text.str();
    }
    return files;
}
}  // namespace

TEST(FightPaceTest, DoubleSpeedHalvesTheDrawnFramesOfEveryFightAndChangesNothingElse) {
    for (const char* bot : {"good", "careless"}) {
        test::TempDataDir normalData, doubleData;
        auto run = [&](const test::TempDataDir& data, const char* speed) {
            return test::RunGame({"--autoplay", bot, "--headless", "--seconds", "200", "--seed", "5", "--trace", "-",
                                  "--data-dir", data.str(), "--fight-speed", speed});
        };
        const auto normal = run(normalData, "1"), twice = run(doubleData, "2");
        ASSERT_EQ(normal.exitCode, 0) << normal.err;
        ASSERT_EQ(twice.exitCode, 0) << twice.err;
        const Lines a = normal.TraceLines(), b = twice.TraceLines();
        ASSERT_GE(test::CountEvents(a, std::string(bot) == "good" ? "battle_won" : "battle_lost"), 1) << bot;
        EXPECT_EQ(Timeline(a, "fight_speed"), Timeline(b, "fight_speed")) << bot << ": the same run at either speed";
        EXPECT_EQ(test::CountEvents(a, "fight_speed"), 0);
        EXPECT_EQ(test::CountEvents(b, "fight_speed"), test::CountEvents(b, "fight_started"))
            << "each fight at double speed says so";
        const auto slow = FightFrames(a), fast = FightFrames(b);
        ASSERT_EQ(slow.size(), fast.size());
        ASSERT_FALSE(slow.empty());
        for (size_t i = 0; i < slow.size(); ++i) {
            EXPECT_NEAR(fast[i], slow[i] / 2.0, 1.0)
                << bot << ": fight " << i << " drew " << fast[i] << " of " << slow[i];
        }
        EXPECT_LT(b.back()["frame"].get<long>(), a.back()["frame"].get<long>());
    }
}

TEST(FightPaceTest, APauseInTheMiddleOfAFightOrADragChangesNothingOfTheBattle) {
    Lines straight;
    {
        BotGame game;
        game.PlayFor(200);
        ASSERT_EQ(game.Count("battle_won"), 1);
        straight = game.lines;
    }
    // The pause button, the player's leaving the window, and the options opened in the fight; and
    // the button in a puzzle turn, in the middle of a drag of a die.
    struct Pause {
        const char* way;
        const char* after;  // the second of these events, and so many seconds
        double seconds;
    };
    for (const Pause p : {Pause{"button", "fight_started", 3.0}, Pause{"focus", "fight_started", 3.0},
                          Pause{"options", "fight_started", 3.0}, Pause{"button", "dice_rolled", 0.65}}) {
        const std::string way = p.way;
        BotGame paused;
        ASSERT_NO_FATAL_FAILURE(paused.PlayTo(p.after, 2, p.seconds));
        ASSERT_EQ(paused.Count("turn_ended"), std::string(p.after) == "fight_started" ? 2 : 1);
        const double at = paused.rt().time().time;
        if (way == "button") paused.Click("Canvas/PauseButton");
        if (way == "focus") paused.rt().focus().Set(false);
        if (way == "options") paused.Click("Canvas/OptionsButton");
        for (int i = 0; i < 600; ++i) paused.Frame();
        EXPECT_EQ(paused.rt().time().time, at) << way;
        if (way == "focus") paused.rt().focus().Set(true);
        if (way == "options") {
            paused.Click("Canvas/OptionsPanel/Window/CloseButton");
            for (int i = 0; i < 30; ++i) paused.Frame();
        }
        paused.Click("Canvas/PausePanel/Window/ResumeButton");
        paused.PlayFor(200 - at);
        EXPECT_EQ(Timeline(paused.lines, "paused"), Timeline(straight, "paused")) << way << " after " << p.after;
        EXPECT_EQ(paused.Count("paused"), 2) << way;
    }
}

TEST(FightPaceTest, LeavingABattleLeavesTheSavedGameAsClosingTheGameThenWould) {
    struct Moment {
        const char* ev;
        int n;
        double after;
    };
    // In the first fight (nothing to continue), and in the fight after the boss's checkpoint.
    for (const Moment m : {Moment{"fight_started", 1, 4.0}, Moment{"checkpoint_saved", 1, 6.0}}) {
        test::TempDataDir left, closed;
        {
            BotGame game("good", left.str());
            ASSERT_NO_FATAL_FAILURE(game.PlayTo(m.ev, m.n, m.after));
            app::DetachAutomation();  // the player takes over
            game.Click("Canvas/PauseButton");
            game.Frame();
            game.Click("Canvas/PausePanel/Window/LeaveButton");
            game.Frame();
            game.Click("Canvas/PausePanel/LeaveQuestion/LeaveButton");
            ASSERT_NO_FATAL_FAILURE(game.PlayToMenu(5.0));
        }
        {
            BotGame game("good", closed.str());
            ASSERT_NO_FATAL_FAILURE(game.PlayTo(m.ev, m.n, m.after));
        }  // closed at the moment the other was left: no game time passed in its pause panel
        {
            BotGame game(nullptr, closed.str());
            ASSERT_NO_FATAL_FAILURE(game.PlayToMenu(5.0));
        }
        EXPECT_EQ(SavedGame(left.str()), SavedGame(closed.str())) << m.ev;
    }
}
