// The first battle's lessons on real puzzle turns played with the pointer: End turn is pointed at
// only once no die at hand fits a slot, the dice store when a die first has no use, the 5+ slot
// only with a 5 or a 6 on the tray that it takes; the card slot lesson points at a slot that takes
// the die in hand; a lesson due while a message is open waits for it to be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/puzzle/DiceStore.h"
#include "game/puzzle/PuzzleTurn.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialView.h"

using game::SoldierType;
using test::PuzzleTurn;

namespace {
constexpr const char* kTurnMessageClose = "Canvas/TutorialMessage/Window/CloseButton";

// A first battle whose Roll message (open from its first frame) has been read and closed.
struct LessonTurn : PuzzleTurn {
    LessonTurn() {
        CloseMessage();
        Hints();
    }
    game::TutorialManager& tutorial() { return *hub().GetTutorialManager(); }
    engine::GameObject& finger() { return *tutorial().tutorialView->GetFingerGo(); }
    bool MessageOpen() { return tutorial().tutorialView->IsMessagePanelOpen(); }
    // The hints traced since the last call, as "phase: hint".
    std::vector<std::string> Hints() {
        std::vector<std::string> out;
        for (const auto& e : Events("tutorial_hint"))
            out.push_back(e["phase"].get<std::string>() + ": " + e["hint"].get<std::string>());
        rt().trace().ClearCaptured();
        return out;
    }
    bool Saw(const std::vector<std::string>& hints, const std::string& hint) {
        return std::find(hints.begin(), hints.end(), hint) != hints.end();
    }
    // Whether the finger is on finger target `index` (under its parent, at its place).
    bool FingerOnTarget(int index) {
        const engine::GameObject& holder = *tutorial().fingerTargetHolders.at(static_cast<size_t>(index)).holderGo;
        return finger().ActiveInHierarchy() && finger().Parent() == holder.Parent() &&
               finger().rect()->anchoredPosition == holder.rect()->anchoredPosition;
    }
    // The message open is read and closed, as a player would.
    void CloseMessage() {
        if (MessageOpen()) Tap(kTurnMessageClose);
    }
    // Presses on the die and moves it a little: the die is in hand.
    void PickUp(game::Dice* die) {
        ASSERT_NE(die, nullptr);
        const engine::Vec2 from = At(*die);
        Press(from);
        MoveTo(from + engine::Vec2{0, 20});
        MoveTo(from + engine::Vec2{0, 40});
        ASSERT_EQ(dice().GetCurrentDice(), die);
    }
    engine::Vec2 StoreSlot() { return At(dice().diceStore->diceSlotItems.at(0).diceSlotIcon->gameObject()); }
    static game::CardData::CardInfo Exact(SoldierType type, int index, int number) {
        game::CardData::CardInfo info = Plain(type, index, number);
        info.is_dice_1_special = true;
        return info;
    }
};
}  // namespace

TEST(TutorialTurnTest, EndTurnIsPointedAtOnlyWhenNoDieAtHandFitsASlot) {
    LessonTurn f;
    f.UseTurn({LessonTurn::Plain(SoldierType::Archer, 0, 3), LessonTurn::Plain(SoldierType::Swordsman, 1, 4)},
              {{3, 5}, {}});
    f.DealAndRoll();
    f.Seconds(3);
    EXPECT_FALSE(f.Saw(f.Hints(), "first_battle: message 7")) << "both dice still fit";
    f.DropOn(f.Die(3), f.Slot(0, 0));
    EXPECT_EQ(f.Hints(), (std::vector<std::string>{"first_battle: finger 1", "first_battle: message 1",
                                                   "first_battle: message 2"}));
    EXPECT_FALSE(f.finger().ActiveSelf()) << "the filled slot is no longer pointed at";
    f.CloseMessage();
    f.Seconds(3);
    EXPECT_TRUE(f.Hints().empty()) << "the 5 still fits the 4";
    f.DropOn(f.Die(5), f.Slot(1, 0));
    EXPECT_EQ(f.Hints(), (std::vector<std::string>{"first_battle: finger 2", "first_battle: message 7"}));
    EXPECT_TRUE(f.FingerOnTarget(2));
    EXPECT_EQ(f.tutorial().tutorialView->messageText->text, f.tutorial().messageData.GetMessage(7));
}

TEST(TutorialTurnTest, ADieWithNoUseBringsTheStoreLessonAndTheStoredDieStillCountsForEndTurn) {
    LessonTurn f;
    // Only an exact 6: the 1 has no use.
    f.UseTurn({LessonTurn::Exact(SoldierType::Archer, 0, 6), LessonTurn::Exact(SoldierType::Swordsman, 1, 6)},
              {{6, 1}, {}});
    f.Deal();
    EXPECT_EQ(f.Hints(), (std::vector<std::string>{"first_battle: message 6"})) << "the exact slot's, with the deal";
    f.Roll();
    f.Frames(2);
    EXPECT_EQ(f.Hints(), (std::vector<std::string>{"first_battle: finger on die", "first_battle: finger on die"}))
        << "the exact slot's message is left to be read first";
    f.Seconds(f.tutorial().readingTime);
    EXPECT_EQ(f.Hints(), (std::vector<std::string>{"second_battle: finger 3", "second_battle: message 3"}));
    EXPECT_TRUE(f.FingerOnTarget(3));
    EXPECT_EQ(f.rt().prefs().GetInt("StoreLessonFinished_Battle"), 1) << "shown once for good";
    f.CloseMessage();
    f.DropOn(f.Die(1), f.StoreSlot());
    ASSERT_TRUE(f.dice().diceStore->diceSlotItems.at(0).isFilled);
    EXPECT_FALSE(f.finger().ActiveSelf()) << "the store's finger has done its work";
    f.Seconds(3);
    EXPECT_FALSE(f.Saw(f.Hints(), "first_battle: message 7")) << "the 6 still fits";
    f.DropOn(f.Die(6), f.Slot(0, 0));
    f.Seconds(f.tutorial().readingTime + 0.2);
    EXPECT_TRUE(f.Saw(f.Hints(), "first_battle: message 7")) << "the stored 1 fits nothing";
}

TEST(TutorialTurnTest, TheFivePlusLessonNeedsAFiveOrASixOnTheTrayThatTheSlotTakes) {
    struct Case {
        const char* what;
        game::DiceData::DiceWaveInfo dice;
        bool lesson;
    };
    const std::vector<Case> cases = {
        {"a 6 and special rolls left", {{6, 2}, {{4, 3}}}, true},
        {"a 5 and special rolls left", {{5, 2}, {{4, 3}}}, true},
        {"a 4: nothing the slot takes", {{4, 2}, {{4, 3}}}, false},
        {"a 6 but no special roll this turn", {{6, 2}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LessonTurn f;
        f.UseTurn({LessonTurn::Plain(SoldierType::Archer, 0, 2), LessonTurn::Plain(SoldierType::Swordsman, 1, 6)},
                  c.dice);
        f.DealAndRoll();
        f.Seconds(3);
        EXPECT_FALSE(f.Saw(f.Hints(), "first_battle: message 4")) << "not before a card slot has been filled";
        f.DropOn(f.Die(2), f.Slot(0, 0));
        f.CloseMessage();
        f.Frames(2);
        const std::vector<std::string> hints = f.Hints();
        EXPECT_EQ(f.Saw(hints, "first_battle: message 4"), c.lesson);
        if (c.lesson) {
            EXPECT_TRUE(f.Saw(hints, "first_battle: finger 4"));
            EXPECT_TRUE(f.FingerOnTarget(4));
        }
    }
}

TEST(TutorialTurnTest, TheCardSlotLessonPointsAtASlotThatTakesTheDieInHand) {
    LessonTurn f;
    f.UseTurn({LessonTurn::Exact(SoldierType::Archer, 0, 6), LessonTurn::Plain(SoldierType::Swordsman, 1, 4)},
              {{1, 3}, {}});
    f.Deal();
    f.CloseMessage();  // the exact slot's lesson
    f.Roll();
    f.Hints();
    // The 1 goes nowhere but onto the plain 4 as a payment: pointed there, not at the exact 6.
    game::Dice* one = f.Die(1);
    f.PickUp(one);
    EXPECT_EQ(f.Hints(), (std::vector<std::string>{"first_battle: finger 1", "first_battle: message 1"}));
    const engine::Rect target = f.Slot(1, 0).gameObject().rect()->WorldRect();
    const engine::Vec3 tip = f.finger().transform().Position();
    EXPECT_NEAR(tip.x, target.Center().x, 1) << "under the 4";
    EXPECT_LT(tip.y, target.y) << "below it, clear of its number";
    f.Release(LessonTurn::At(*one));
    f.Seconds(0.2);
}

TEST(TutorialTurnTest, TheWalkingFingerFollowsOnlyAnExactSlotThatTakesTheDie) {
    for (const int exact : {5, 6}) {
        SCOPED_TRACE(testing::Message() << "an exact " << exact << " and a 5 in hand");
        LessonTurn f;
        f.UseTurn({LessonTurn::Plain(SoldierType::Archer, 0, 2), LessonTurn::Exact(SoldierType::Swordsman, 1, exact),
                   LessonTurn::Plain(SoldierType::Spearman, 2, 4)},
                  {{5, 3}, {}});
        f.Deal();
        f.CloseMessage();  // the exact slot's lesson
        f.Roll();
        f.DropOn(f.Die(3), f.Slot(0, 0));  // the card slot lesson, then the card's
        f.CloseMessage();
        f.Hints();
        game::Dice* five = f.Die(5);
        f.PickUp(five);
        if (exact == 5) {
            EXPECT_EQ(f.Hints(), (std::vector<std::string>{"first_battle: finger on exact slot"}));
            EXPECT_TRUE(f.finger().ActiveInHierarchy());
            EXPECT_NEAR(f.finger().transform().Position().x, f.Slot(1, 0).gameObject().rect()->WorldRect().Center().x,
                        1);
        } else {
            EXPECT_TRUE(f.Hints().empty());
            EXPECT_FALSE(f.finger().ActiveInHierarchy()) << "no finger on a slot the 5 does not go to";
        }
        f.Release(LessonTurn::At(*five));
        f.Seconds(0.2);
    }
}
