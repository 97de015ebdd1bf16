// The bot plays the game as a player would, through the pointer: from a fresh start it presses
// Play, rolls, drops dice and ends turns; every taken card becomes exactly one soldier of its kind.
// The careless bot places no die (and its first fight, with no soldier, is its last). The greedy bot
// fills cards but never uses the 5+ slot or the dice store.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/RunGame.h"
#include "support/TempDataDir.h"

namespace {
std::map<std::string, int> CountBy(const std::vector<nlohmann::json>& lines, const char* ev, const char* field) {
    std::map<std::string, int> counts;
    for (const auto& l : lines)
        if (l["ev"] == ev) ++counts[l[field].get<std::string>()];
    return counts;
}
}  // namespace

TEST(AutoplayTest, TheGoodBotPlaysTurnsAndEveryTakenCardRecruitsOneSoldierOfItsKind) {
    test::TempDataDir data;
    auto run = test::RunGame({"--autoplay", "good", "--headless", "--seconds", "150", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.TraceLines();
    bool battle = false;
    for (const auto& l : lines)
        if (l["ev"] == "scene_loaded" && l["scene"] == "GameScene") battle = true;
    ASSERT_TRUE(battle) << "the bot pressed Play";
    EXPECT_GE(test::CountEvents(lines, "dice_rolled"), 3);
    EXPECT_GE(test::CountEvents(lines, "turn_ended"), 3);
    const auto taken = CountBy(lines, "card_taken", "soldierType");
    EXPECT_GE(test::CountEvents(lines, "card_taken"), 3);
    // Each card the bot completed shows up as a soldier of the same kind (a card taken in the last
    // second may still be flying).
    auto created = CountBy(lines, "soldier_created", "soldierType");
    for (const auto& [kind, n] : created) EXPECT_LE(n, taken.count(kind) ? taken.at(kind) : 0) << kind;
    EXPECT_GE(test::CountEvents(lines, "soldier_created"), test::CountEvents(lines, "card_taken") - 2);
    for (const auto& l : lines) {
        if (l["ev"] == "die_dropped") {
            EXPECT_NE(l["target"], "none") << "the good bot drops only where a slot takes";
        }
    }
}

TEST(AutoplayTest, TheCarelessBotEndsItsTurnsWithoutPlacingADie) {
    test::TempDataDir data;
    auto run = test::RunGame({"--autoplay", "careless", "--headless", "--seconds", "30", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.TraceLines();
    EXPECT_GE(test::CountEvents(lines, "turn_ended"), 1);
    EXPECT_EQ(test::CountEvents(lines, "die_dropped"), 0);
    EXPECT_EQ(test::CountEvents(lines, "soldier_created"), 0);
}

TEST(AutoplayTest, TheGreedyBotFillsCardsButNeverTheSpecialSlotOrTheStore) {
    test::TempDataDir data;
    auto run = test::RunGame({"--autoplay", "greedy", "--headless", "--seconds", "150", "--trace", "-", "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.TraceLines();
    EXPECT_GE(test::CountEvents(lines, "card_taken"), 3);
    EXPECT_GE(test::CountEvents(lines, "turn_ended"), 3);
    const auto targets = CountBy(lines, "die_dropped", "target");
    EXPECT_GT(targets.count("card_slot") ? targets.at("card_slot") : 0, 0);
    EXPECT_EQ(targets.count("special_slot"), 0u);
    EXPECT_EQ(targets.count("store"), 0u);
    EXPECT_EQ(test::CountEvents(lines, "die_stored"), 0);
}

TEST(AutoplayTest, AnUnknownStrategyIsRefused) {
    auto run = test::RunGame({"--autoplay", "lucky", "--headless", "--seconds", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("lucky"), std::string::npos) << run.err;
}
