// A card's dice slots under real drops: a plain slot is filled by a die of its number or more and
// paid down by a smaller one, an exact slot takes only its number, every die taken makes the card
// wiggle once, and a filled slot, the slots of a taken card and the space between slots take none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/puzzle/PuzzleTurn.h"

using test::kFrame;
using test::PuzzleTurn;

namespace {

// Waits `seconds` and counts each card's swings through -5 degrees.
std::vector<int> Swings(PuzzleTurn& f, double seconds) {
    std::vector<int> swings(6, 0);
    std::vector<bool> low(6, false);
    for (double end = f.Now() + seconds; f.Now() < end;) {
        f.Frames(1);
        for (size_t i = 0; i < 6; ++i) {
            const bool now = PuzzleTurn::Tilt(f.Card(static_cast<int>(i))) < -4;
            swings[i] += now && !low[i];
            low[i] = now;
        }
    }
    return swings;
}
}  // namespace

TEST(CardDiceSlotTest, APlainSlotIsFilledByItsNumberOrMoreAndPaidDownBySmallerDice) {
    struct Case {
        const char* what;
        int card;  // turn 0: Archer 3, Swordsman 4, Spearman 6
        int first;
        const char* shows;  // after the first die
        bool taken;         // by the first die
    } cases[] = {
        {"more than asked", 0, 5, "3", true},
        {"exactly what is asked", 0, 3, "3", true},
        {"a part payment", 1, 3, "1", false},
        {"a part payment of a big slot", 2, 5, "1", false},
        {"a smaller part payment", 2, 3, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleTurn f;
        f.DealAndRoll();
        game::CardDiceSlot& slot = f.Slot(c.card, 0);
        game::Dice* die = f.Die(c.first);
        const int location = die->GetLocationIndex();
        f.ReleaseOver(die, PuzzleTurn::At(slot));
        const double released = f.Now();

        // Decided on the release frame.
        const auto dropped = f.Events("die_dropped");
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dropped[0]["target"], "card_slot");
        EXPECT_EQ(dropped[0]["card"], c.card);
        EXPECT_EQ(dropped[0]["number"], c.first);
        EXPECT_NEAR(dropped[0]["t"].get<double>(), released, 1e-3);
        EXPECT_EQ(f.Events("card_taken").size(), c.taken ? 1u : 0u);
        EXPECT_EQ(slot.diceNumberText->text, c.shows);
        EXPECT_EQ(slot.IsFilled(), c.taken);
        EXPECT_TRUE(die->IsAccepted());
        EXPECT_FALSE(f.dice().dicePositionHolders[static_cast<size_t>(location)]->IsFilled()) << "its tray place is free";
        EXPECT_EQ(die->transform().Parent(), &slot.transform()) << "the die sits on the slot";

        // Used up 0.35 s later, and only a filled slot shows its tick.
        f.Seconds(game::CardDiceSlot::kUseDelay - 2 * kFrame);
        EXPECT_TRUE(die->gameObject().ActiveSelf());
        EXPECT_FALSE(slot.tickEffect->ActiveSelf());
        f.Frames(3);
        EXPECT_TRUE(f.InItsPool(die)) << "back in the pool of its own number";
        EXPECT_EQ(slot.tickEffect->ActiveSelf(), c.taken);
        EXPECT_EQ(f.Card(c.card).HasTaken(), c.taken);

        if (c.taken) continue;
        // What is still missing fills it.
        game::Dice* rest = f.TrayDice().at(0);
        f.DropOn(rest, slot);
        EXPECT_TRUE(slot.IsFilled());
        EXPECT_EQ(slot.diceNumberText->text, c.shows) << "a filled slot keeps its number";
        ASSERT_EQ(f.Events("card_taken").size(), 1u);
        EXPECT_EQ(f.Events("card_taken")[0]["card"], c.card);
    }
}

TEST(CardDiceSlotTest, AnExactSlotTakesOnlyItsNumber) {
    PuzzleTurn f(1);  // the Spearman asks for exactly 4; the dice are 6 and 2, then 4 and 3
    f.DealAndRoll();
    game::CardDiceSlot& exact = f.Slot(2, 0);
    ASSERT_TRUE(exact.IsSpecialSlot());
    for (int refused : {6, 2}) {
        game::Dice* die = f.Die(refused);
        const engine::Vec3 home = die->transform().Position();
        f.DropOn(die, exact);
        EXPECT_FALSE(die->IsAccepted()) << refused;
        EXPECT_EQ(die->transform().Position(), home) << refused << " went home";
    }
    f.DropOn(f.Die(6), f.special());
    f.Seconds(1.0);  // the special roll's 4 and 3
    f.DropOn(f.Die(3), exact);
    EXPECT_FALSE(exact.IsFilled()) << "not a part payment either";
    f.DropOn(f.Die(4), exact);
    EXPECT_TRUE(exact.IsFilled());
    std::vector<std::string> targets;
    for (const auto& e : f.Events("die_dropped")) targets.push_back(e["target"]);
    EXPECT_EQ(targets, (std::vector<std::string>{"none", "none", "special_slot", "none", "card_slot"}));
    const auto taken = f.Events("card_taken");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]["soldierType"], "Spearman");
}

TEST(CardDiceSlotTest, EveryDieASlotTakesMakesTheCardWiggleOnce) {
    PuzzleTurn f;
    f.DealAndRoll();
    const std::vector<int> once = {0, 1, 0, 0, 0, 0};  // the Swordsman's, no other card's
    f.DropOn(f.Die(3), f.Slot(1, 0));                   // a payment: 1 is missing
    EXPECT_EQ(Swings(f, 1.2), once);
    EXPECT_TRUE(f.Card(1).IsCardGoActive()) << "not taken: it stays";
    f.DropOn(f.Die(5), f.Slot(1, 0));
    EXPECT_EQ(Swings(f, 1.2), once);
    EXPECT_FALSE(f.Card(1).IsCardGoActive()) << "taken: it flew up";
}

TEST(CardDiceSlotTest, AFilledSlotTheSlotsOfATakenCardAndTheSpaceBetweenSlotsTakeNoDie) {
    struct Case {
        const char* what;
        int turn;
        int card;
        int slot;                                      // where the first die fills
        std::function<engine::Vec2(PuzzleTurn&)> then;  // where the second die is refused
    } cases[] = {
        // Turn 2: dice 5 and 5; the Spearman asks for 2 and 4.
        {"a filled slot of a card still open", 2, 3, 0, [](PuzzleTurn& f) { return PuzzleTurn::At(f.Slot(3, 0)); }},
        {"between the two slots of a card", 2, 3, -1,
         [](PuzzleTurn& f) {
             const engine::Rect a = f.Slot(3, 0).gameObject().rect()->WorldRect();
             const engine::Rect b = f.Slot(3, 1).gameObject().rect()->WorldRect();
             return engine::Vec2{(a.x + a.width + b.x) / 2, a.y + a.height / 2};
         }},
        // Turn 0: dice 3 and 5; the Archer asks for 3 and is taken by the 3, its face still up
        // while it wiggles.
        {"a taken card's slot", 0, 0, 0, [](PuzzleTurn& f) { return PuzzleTurn::At(f.Slot(0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleTurn f(c.turn);
        f.DealAndRoll();
        if (c.slot >= 0) {
            f.DropOn(f.TrayDice().at(0), f.Slot(c.card, c.slot));
            ASSERT_TRUE(f.Slot(c.card, c.slot).IsFilled());
        }
        const auto takenBefore = f.Events("card_taken").size();
        ASSERT_TRUE(f.Card(c.card).IsCardGoActive()) << "the card is still up";
        game::Dice* die = f.TrayDice().back();
        const engine::Vec3 home = die->transform().Position();
        f.DropOn(die, c.then(f));
        EXPECT_FALSE(die->IsAccepted());
        EXPECT_EQ(die->transform().Position(), home);
        EXPECT_EQ(f.Events("die_dropped").back()["target"], "none");
        EXPECT_EQ(f.Events("card_taken").size(), takenBefore);
        EXPECT_EQ(f.Card(c.card).filledSlotCounter, c.slot >= 0 ? 1 : 0);
    }
}
