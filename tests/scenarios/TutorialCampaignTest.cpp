// The tutorial as the good bot meets it from a fresh start, read from the trace: every message of
// the battle's tutorial (0 to 8) and of the main menu's (0 to 2) is shown, each at its moment, in
// the first battles of the campaign (the dice store's lesson waits for the first die that has no
// use, which the good bot first meets in the fourth battle, about 670 game seconds in).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "game/flow/Loader.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
using TraceLine = nlohmann::json;

// Game seconds the campaign is played for at most: the fourth battle's second turn comes near 670.
constexpr double kTutorialLimit = 900;

struct Hint {
    size_t line;  // its place in the trace
    double t;
    std::string phase;
};

// The first turn of level 0 that deals an exact slot.
int FirstExactTurn() {
    std::ifstream in(test::AssetsDir() + "/config/CardData/Level01.json");
    const nlohmann::json cards = nlohmann::json::parse(in)["cards"];
    for (size_t turn = 0; turn < cards.size(); ++turn)
        for (const auto& card : cards[turn]["cardInfos"])
            if (card["is_dice_1_special"].get<bool>() || card["is_dice_2_special"].get<bool>())
                return static_cast<int>(turn);
    return -1;
}

struct TutorialRun {
    std::vector<TraceLine> lines;
    std::map<std::string, Hint> first;  // "battle N" / "menu N": where the message first showed

    // The first line of `ev` at or after `from` that `match` accepts; lines.size() when none.
    template <class Match>
    size_t Next(const char* ev, size_t from, Match match) const {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i]["ev"] == ev && match(lines[i])) return i;
        return lines.size();
    }
    size_t Next(const char* ev, size_t from = 0) const {
        return Next(ev, from, [](const TraceLine&) { return true; });
    }
    // The last line of `ev` before `before`; lines.size() when none.
    size_t Last(const char* ev, size_t before) const {
        for (size_t i = before; i-- > 0;)
            if (lines[i]["ev"] == ev) return i;
        return lines.size();
    }
    size_t SceneLoaded(const char* scene, size_t from = 0) const {
        return Next("scene_loaded", from, [&](const TraceLine& l) { return l["scene"] == scene; });
    }
    double T(size_t i) const { return i < lines.size() ? lines[i]["t"].get<double>() : 1e9; }
};

TutorialRun Play() {
    test::TempDataDir data;
    app::Options options;
    options.headless = true;
    options.autoplay = "good";
    options.dataDir = data.str();
    app::Game game;
    std::ostringstream err;
    TutorialRun run;
    if (!game.Start(options, test::AssetsDir(), err)) {
        ADD_FAILURE() << err.str();
        return run;
    }
    engine::Runtime& rt = game.runtime();
    rt.trace().SetCapture(true);
    // Played on a little after the last lesson, to see what the player did with it.
    double allShownAt = -1;
    while (rt.time().time < kTutorialLimit && (allShownAt < 0 || rt.time().time < allShownAt + 10)) {
        rt.Step();
        for (const auto& captured : rt.trace().Captured()) {
            if (captured["ev"] == "sound") continue;
            const TraceLine line = nlohmann::json::parse(captured.dump());
            run.lines.push_back(line);
            if (line["ev"] != "tutorial_hint") continue;
            const std::string hint = line["hint"];
            if (hint.rfind("message ", 0) != 0) continue;
            const std::string key = (line["phase"] == "main_menu" ? "menu " : "battle ") + hint.substr(8);
            run.first.emplace(key, Hint{run.lines.size() - 1, line["t"].get<double>(), line["phase"]});
        }
        rt.trace().ClearCaptured();
        if (allShownAt < 0 && run.first.size() == 12) allShownAt = rt.time().time;
    }
    EXPECT_TRUE(game.Stop(err)) << err.str();
    // Stopped in a battle: the process's next start must not head for one (Loader remembers it).
    game::Loader::SetToBattleScene(false);
    return run;
}
}  // namespace

TEST(TutorialCampaignTest, EveryMessageOfBothTutorialsShowsAtItsMomentInTheGoodBotsCampaign) {
    const TutorialRun run = Play();
    for (int i = 0; i <= 8; ++i) EXPECT_TRUE(run.first.count("battle " + std::to_string(i))) << "battle message " << i;
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(run.first.count("menu " + std::to_string(i))) << "menu message " << i;
    ASSERT_EQ(run.first.size(), 12u) << "within " << kTutorialLimit << " game seconds";
    const auto at = [&](const char* key) { return run.first.at(key).line; };
    for (const char* key : {"battle 0", "battle 1", "battle 2", "battle 4", "battle 6", "battle 7", "battle 8"})
        EXPECT_EQ(run.first.at(key).phase, "first_battle") << key;
    for (const char* key : {"battle 3", "battle 5"}) EXPECT_EQ(run.first.at(key).phase, "second_battle") << key;

    // The main menu before the first battle: Play points at the battle button.
    const size_t firstMenu = run.SceneLoaded("MainMenu");
    const size_t firstBattle = run.SceneLoaded("GameScene");
    EXPECT_GT(at("menu 2"), firstMenu);
    EXPECT_LT(at("menu 2"), firstBattle);

    // The first battle's opening: Roll, the card slot at the first die picked up, the card at the
    // first die that fills a slot.
    EXPECT_LT(run.T(at("battle 0")) - run.T(firstBattle), 0.1) << "with the battle's first frame";
    EXPECT_LT(at("battle 0"), run.Next("dice_rolled"));
    const size_t firstDrop = run.Next("die_dropped", 0, [](const TraceLine& l) { return l["target"] == "card_slot"; });
    EXPECT_GT(at("battle 1"), run.Next("dice_rolled"));
    EXPECT_LT(at("battle 1"), firstDrop) << "while the die is in hand";
    EXPECT_EQ(run.lines[at("battle 2")]["frame"], run.lines[firstDrop]["frame"]) << "with the first fill";

    // End turn once nothing is left to place: the turn then ends with no other drop.
    EXPECT_GT(at("battle 7"), at("battle 2"));
    const size_t nextDrop = run.Next("die_dropped", at("battle 7"));
    const size_t turnEnd = run.Next("turn_ended", at("battle 7"));
    EXPECT_LT(turnEnd, nextDrop) << "no die was left to place";

    // The exact slot with the first deal that shows one.
    const int exactTurn = FirstExactTurn();
    ASSERT_GE(exactTurn, 0);
    const size_t exactDeal =
        run.Next("cards_dealt", firstBattle, [&](const TraceLine& l) { return l["turn"] == exactTurn; });
    EXPECT_GT(at("battle 6"), exactDeal);
    EXPECT_LT(at("battle 6"), run.Next("turn_ended", exactDeal));

    // The 5+ slot with a 5 or a 6 on the tray: rolled this turn and not yet dropped.
    {
        const size_t rolled = run.Last("dice_rolled", at("battle 4"));
        ASSERT_LT(rolled, run.lines.size());
        std::vector<int> tray = run.lines[rolled]["numbers"].get<std::vector<int>>();
        for (size_t i = rolled; i < at("battle 4"); ++i)
            if (run.lines[i]["ev"] == "die_dropped") {
                const auto it = std::find(tray.begin(), tray.end(), run.lines[i]["number"].get<int>());
                if (it != tray.end()) tray.erase(it);
            }
        EXPECT_TRUE(std::any_of(tray.begin(), tray.end(), [](int n) { return n >= 5; }))
            << "dice left: " << tray.size();
        EXPECT_LT(at("battle 4"), run.Next("battle_won")) << "in the first battle";
    }

    // The checkpoint with the first boss's death.
    const size_t checkpoint = run.Next("checkpoint_saved");
    EXPECT_EQ(run.lines[at("battle 8")]["frame"], run.lines[checkpoint]["frame"]);

    // The upgrade lessons: in the first menu after the first won battle, then at the first purchase.
    const size_t won = run.Next("battle_won");
    const size_t menuAfterWin = run.SceneLoaded("MainMenu", won);
    EXPECT_GT(at("menu 0"), menuAfterWin);
    EXPECT_LT(run.T(at("menu 0")) - run.T(menuAfterWin), 0.1) << "as the menu opens";
    const size_t purchase = run.Next("upgrade_bought", menuAfterWin);
    EXPECT_EQ(run.lines[at("menu 1")]["frame"], run.lines[purchase]["frame"]);
    EXPECT_EQ(run.Next("upgrade_bought"), purchase) << "the first purchase of the campaign";

    // The horses: at the start of the first fight with a horse, not at the first victory.
    const size_t horse = run.Next("soldier_created", 0, [](const TraceLine& l) {
        return l["soldierType"].get<std::string>().rfind("Horse", 0) == 0;
    });
    ASSERT_LT(horse, run.lines.size());
    const size_t fight = run.Next("turn_ended", horse);
    EXPECT_GT(at("battle 5"), fight);
    EXPECT_LT(at("battle 5"), run.Next("cards_dealt", fight)) << "in that fight";
    EXPECT_LT(at("battle 5"), run.Next("cavalry_sent")) << "before any horse was sent";
    const size_t stored =
        run.Next("pref_set", 0, [](const TraceLine& l) { return l["key"] == "SecondPhaseFinished_Battle"; });
    ASSERT_LT(stored, run.lines.size());
    EXPECT_EQ(run.lines[stored]["frame"], run.lines[run.Next("cavalry_sent")]["frame"])
        << "the horse lesson ends with the first horse sent out";

    // The dice store with the first die that has no use: the bot parks it next.
    const size_t park = run.Next("die_stored");
    ASSERT_LT(park, run.lines.size());
    EXPECT_LT(at("battle 3"), park);
    EXPECT_LT(park, run.Next("die_dropped", at("battle 3"), [](const TraceLine& l) { return l["target"] != "store"; }))
        << "the next die dropped goes into the store";
}
