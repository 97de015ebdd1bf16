// The bot's planner: the drop it picks completes the most card value the dice allow, spends a
// spare high die on the 5+ slot, and offers nothing when no drop helps.
#include <gtest/gtest.h>

#include "app/bot/PuzzlePlanner.h"

using bot::PlannedCard;
using bot::PuzzleMove;
using bot::PuzzlePlanner;
using bot::PuzzleView;

namespace {
PlannedCard Card(float value, int number, bool exact = false, int second = 0) {
    PlannedCard c;
    c.value = value;
    c.openSlots.push_back({0, 0, number, exact});
    if (second) c.openSlots.push_back({0, 1, second, false});
    return c;
}
}  // namespace

TEST(PuzzlePlannerTest, PicksTheDropsThatCompleteTheMostValue) {
    struct Case {
        const char* what;
        std::vector<int> dice;
        std::vector<PlannedCard> cards;
        int die, card;
    } cases[] = {
        // One 6 could pay the dear card's 6 with the 3's help; two cheap cards are worth more.
        {"two cards over one dearer", {3, 5}, {Card(100, 3), Card(101, 4), Card(108, 6)}, 0, 0},
        {"the smallest die that fills", {6, 4}, {Card(100, 4)}, 1, 0},
        {"an exact slot takes only its number", {5, 3}, {Card(100, 3, true), Card(90, 5)}, 1, 0},
        {"the larger die pays, the other completes", {2, 4}, {Card(100, 6)}, 1, 0},
        {"both slots of a two-slot card", {2, 5}, {Card(100, 2, false, 5)}, 0, 0},
    };
    for (const Case& c : cases) {
        PuzzleView view;
        view.dice = c.dice;
        view.cards = c.cards;
        const auto move = PuzzlePlanner::Next(view);
        ASSERT_TRUE(move) << c.what;
        EXPECT_EQ(move->target, PuzzleMove::Target::CardSlot) << c.what;
        EXPECT_EQ(move->die, c.die) << c.what;
        EXPECT_EQ(move->card, c.card) << c.what;
    }
}

TEST(PuzzlePlannerTest, ASpareHighDieGoesToTheSpecialSlotWhileItIsOpenAndThereIsRoom) {
    PuzzleView view;
    view.dice = {6, 2};
    view.cards = {Card(100, 2)};
    view.specialOpen = true;
    view.freeTraySpots = 3;
    auto move = PuzzlePlanner::Next(view);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->target, PuzzleMove::Target::SpecialSlot);
    EXPECT_EQ(move->die, 0);

    view.specialOpen = false;
    move = PuzzlePlanner::Next(view);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->target, PuzzleMove::Target::CardSlot);
}

TEST(PuzzlePlannerTest, ADieNoCardCanUseIsParkedInTheStoreAndAStoredDieIsUsedWhenACardTakesIt) {
    PuzzleView view;
    view.dice = {1, 5, 2};
    view.stored = {false, true, false};
    view.cards = {Card(100, 6, true)};
    view.freeStoreSlots = 1;
    auto move = PuzzlePlanner::Next(view);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->target, PuzzleMove::Target::Store);
    EXPECT_EQ(move->die, 2) << "the highest die of the tray; the stored 5 stays where it is";
    view.freeStoreSlots = 0;
    EXPECT_FALSE(PuzzlePlanner::Next(view)) << "a full store takes nothing";
    // A later turn: a card the stored 5 fills.
    view.cards = {Card(100, 5)};
    move = PuzzlePlanner::Next(view);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->target, PuzzleMove::Target::CardSlot);
    EXPECT_EQ(move->die, 1);
    // Nothing to park when every tray die is used or stored.
    view.dice = {5};
    view.stored = {true};
    view.cards = {};
    view.freeStoreSlots = 2;
    EXPECT_FALSE(PuzzlePlanner::Next(view));
}

TEST(PuzzlePlannerTest, NothingWhenNoDropHelps) {
    PuzzleView view;
    view.dice = {1, 2};
    view.cards = {Card(100, 6), Card(100, 4, true)};
    EXPECT_FALSE(PuzzlePlanner::Next(view));
    view.dice = {};
    EXPECT_FALSE(PuzzlePlanner::Next(view));
}

TEST(PuzzlePlannerTest, TheGreedyReadingTakesTheFirstCardTheDiceCompleteAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<int> dice;
        std::vector<PlannedCard> cards;
        int die, card;  // card -1: no drop
    } cases[] = {
        {"the first dealt card, though a later one is worth more", {4, 2}, {Card(100, 3), Card(125, 4, true), Card(110, 2, true)}, 0, 0},
        {"a first card the dice cannot complete is passed over", {2, 3}, {Card(100, 6, true), Card(100, 3)}, 1, 1},
        {"two dice paid into the first card's slot", {4, 2}, {Card(100, 5), Card(120, 4, true), Card(120, 2, true)}, 0, 0},
        {"no card the dice complete", {1, 2}, {Card(100, 6, true), Card(100, 5, true)}, 0, -1},
    };
    for (const Case& c : cases) {
        PuzzleView view;
        view.dice = c.dice;
        view.cards = c.cards;
        // The 5+ slot is open with room and the store has a free slot: the greedy reading uses neither.
        view.specialOpen = true;
        view.freeTraySpots = 3;
        view.freeStoreSlots = 2;
        const auto move = PuzzlePlanner::FirstFit(view);
        if (c.card < 0) {
            EXPECT_FALSE(move) << c.what;
            continue;
        }
        ASSERT_TRUE(move) << c.what;
        EXPECT_EQ(move->target, PuzzleMove::Target::CardSlot) << c.what;
        EXPECT_EQ(move->die, c.die) << c.what;
        EXPECT_EQ(move->card, c.card) << c.what;
    }
    // With a high die no card takes, the good reading goes to the 5+ slot; the greedy one does not.
    PuzzleView view;
    view.dice = {6, 2};
    view.cards = {Card(100, 2, true)};
    view.specialOpen = true;
    view.freeTraySpots = 3;
    ASSERT_TRUE(PuzzlePlanner::Next(view));
    EXPECT_EQ(PuzzlePlanner::Next(view)->target, PuzzleMove::Target::SpecialSlot);
    ASSERT_TRUE(PuzzlePlanner::FirstFit(view));
    EXPECT_EQ(PuzzlePlanner::FirstFit(view)->target, PuzzleMove::Target::CardSlot);
}
