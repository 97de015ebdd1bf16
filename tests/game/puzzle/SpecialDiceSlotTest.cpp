// The 5+ slot under real drops: a 5 or a 6 is used up and earns the turn's next special roll of two
// dice 0.95 s later, anything lower goes home; the slot is locked for the rest of the turn when the
// turn has no special rolls, when its last one was made, when a special roll fills the tray and
// when no card is left to fill.
#include <gtest/gtest.h>

#include <set>

#include "game/puzzle/PuzzleTurn.h"

using game::SoldierType;
using test::kFrame;
using test::PuzzleTurn;

namespace {

std::vector<nlohmann::json> SpecialRolls(PuzzleTurn& f) {
    std::vector<nlohmann::json> out;
    for (const auto& e : f.Events("dice_rolled"))
        if (e["special"] == true) out.push_back(e["numbers"]);
    return out;
}
bool Locked(PuzzleTurn& f) { return f.special().IsDisabled() && f.special().lockedEffect->ActiveSelf(); }
}  // namespace

TEST(SpecialDiceSlotTest, AFiveOrASixEarnsTheTurnsNextRollOfTwoDice0_95sAfterTheDrop) {
    struct Case {
        const char* what;
        int turn;
        int die;
        nlohmann::json earns;  // the special roll's numbers; null when the die goes home
        int left;              // the other die of the turn's roll
    } cases[] = {
        {"a 6 in turn 1", 1, 6, {4, 3}, 2},
        {"a 2 in turn 1", 1, 2, nullptr, 6},
        {"a 5 in turn 2", 2, 5, {6, 1}, 5},
        {"a 6 in turn 3", 3, 6, {5, 2}, 4},
        {"a 4 in turn 3", 3, 4, nullptr, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleTurn f(c.turn);
        EXPECT_FALSE(Locked(f)) << "a turn with special rolls starts with the slot open";
        f.DealAndRoll();
        game::Dice* die = f.Die(c.die);
        const engine::Vec3 home = die->transform().Position();
        f.ReleaseOver(die, PuzzleTurn::At(f.special()));
        const double released = f.Now();
        if (c.earns.is_null()) {
            f.Seconds(1.5);
            EXPECT_EQ(die->transform().Position(), home) << "home";
            EXPECT_FALSE(die->IsAccepted());
            EXPECT_EQ(f.Events("die_dropped").back()["target"], "none");
            EXPECT_TRUE(SpecialRolls(f).empty());
            EXPECT_FALSE(Locked(f));
            continue;
        }
        EXPECT_EQ(f.Events("die_dropped").back()["target"], "special_slot");
        EXPECT_EQ(die->transform().Parent(), &f.special().transform());
        f.Seconds(game::SpecialDiceSlot::kUseDelay + kFrame);
        EXPECT_TRUE(f.InItsPool(die)) << "used up";
        EXPECT_TRUE(f.special().tickEffect->ActiveSelf()) << "the slot works on it";
        while (SpecialRolls(f).empty() && f.Now() < released + 2) f.Frames(1);
        EXPECT_NEAR(f.Now() - released, 0.95, 2 * kFrame);
        const auto rolls = SpecialRolls(f);
        ASSERT_EQ(rolls.size(), 1u);
        EXPECT_EQ(rolls[0], c.earns);
        EXPECT_EQ(f.Events("dice_rolled").back()["placed"], 2);
        EXPECT_FALSE(f.special().tickEffect->ActiveSelf());
        std::multiset<int> tray;
        for (game::Dice* d : f.TrayDice()) tray.insert(d->GetDiceNumber());
        EXPECT_EQ(tray, (std::multiset<int>{c.left, c.earns[0].get<int>(), c.earns[1].get<int>()}));
    }
}

TEST(SpecialDiceSlotTest, ATurnWithoutSpecialRollsHasTheSlotLockedFromTheStart) {
    PuzzleTurn f;  // turn 0
    EXPECT_TRUE(Locked(f)) << "on the battle's first frame";
    f.DealAndRoll();
    game::Dice* five = f.Die(5);
    const engine::Vec3 home = five->transform().Position();
    f.DropOn(five, f.special());
    f.Seconds(1.5);
    EXPECT_EQ(five->transform().Position(), home);
    EXPECT_EQ(f.Events("die_dropped").back()["target"], "none");
    EXPECT_TRUE(SpecialRolls(f).empty());
}

TEST(SpecialDiceSlotTest, ATurnWithTwoSpecialRollsAllowsExactlyTwo) {
    PuzzleTurn f(2);  // 5 and 5; then 6 and 1; then 3 and 4
    f.DealAndRoll();
    f.DropOn(f.Die(5), f.special());
    f.Seconds(1.2);
    EXPECT_FALSE(Locked(f)) << "one roll left";
    f.DropOn(f.Die(5), f.special());
    f.Seconds(1.2);
    EXPECT_TRUE(Locked(f)) << "the last roll locks it";
    EXPECT_EQ(SpecialRolls(f), (std::vector<nlohmann::json>{{6, 1}, {3, 4}}));
    game::Dice* six = f.Die(6);
    const engine::Vec3 home = six->transform().Position();
    f.DropOn(six, f.special());
    f.Seconds(1.2);
    EXPECT_EQ(six->transform().Position(), home);
    EXPECT_EQ(SpecialRolls(f).size(), 2u);

    // The end of the turn opens it again.
    f.Tap("EndTurnButton");
    EXPECT_FALSE(Locked(f));
}

TEST(SpecialDiceSlotTest, ASpecialRollThatFillsTheTrayLocksTheSlotAndADieWithoutAPlaceGoesBackToItsPool) {
    struct Case {
        const char* what;
        int freeForTheRoll;
        int placed;
    } cases[] = {{"two places left", 2, 2}, {"one place left", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleTurn f(2);  // 5 and 5, then 6 and 1 (and one roll more)
        f.DealAndRoll();
        f.ReleaseOver(f.Die(5), PuzzleTurn::At(f.special()));
        // The tray's other places taken but for those the roll may use.
        int free = 0;
        for (const auto& h : f.dice().dicePositionHolders) free += !h->IsFilled();
        for (const auto& h : f.dice().dicePositionHolders)
            if (!h->IsFilled() && free > c.freeForTheRoll) {
                h->FillPosition();
                --free;
            }
        f.Seconds(1.2);
        const auto rolled = f.Events("dice_rolled").back();
        EXPECT_EQ(rolled["numbers"], nlohmann::ordered_json::array({6, 1}));
        EXPECT_EQ(rolled["placed"], c.placed);
        EXPECT_TRUE(f.dice().IsTrayFull());
        EXPECT_TRUE(Locked(f)) << "a full tray locks it, though a roll is left";

        std::vector<int> numbers;
        for (game::Dice* d : f.dice().SpawnedDices()) numbers.push_back(d->GetDiceNumber());
        EXPECT_EQ(numbers, (c.placed == 2 ? std::vector<int>{5, 6, 1} : std::vector<int>{5, 6}));
        if (c.placed == 1) {
            game::ObjectPool* ones = f.pools().GetDicePool(1);
            int waiting = 0;
            for (const auto& o : ones->gameObject().Children()) waiting += ones->IsWaiting(*o);
            for (const auto& o : f.dice().diceCreationArea->Children())
                if (o->GetComponent<game::Dice>() && o->GetComponent<game::Dice>()->GetDiceNumber() == 1) {
                    EXPECT_FALSE(o->ActiveSelf()) << "the 1 found no place";
                    waiting += ones->IsWaiting(*o);
                }
            EXPECT_EQ(static_cast<size_t>(waiting), ones->WaitingCount()) << "each die of 1 waits once";
        }
    }
}

TEST(SpecialDiceSlotTest, NoCardLeftToFillLocksTheSlot) {
    PuzzleTurn f;
    f.UseTurn({PuzzleTurn::Plain(SoldierType::Archer, 0, 3)}, {{3, 6}, {{2, 2}, {4, 4}}});
    EXPECT_FALSE(Locked(f));
    f.DealAndRoll();
    f.DropOn(f.Die(3), f.Slot(0, 0));
    EXPECT_TRUE(Locked(f)) << "the only card is taken";
    game::Dice* six = f.Die(6);
    const engine::Vec3 home = six->transform().Position();
    f.DropOn(six, f.special());
    f.Seconds(1.2);
    EXPECT_EQ(six->transform().Position(), home);
    EXPECT_TRUE(SpecialRolls(f).empty());
}

// The slot works on a taken die for 0.95 s before its roll comes. A second 5 or 6 dropped in that
// time is taken only when the turn still has a special roll for it besides the one already owed;
// otherwise it is refused like any drop (home, target "none") and the slot does not light up for it.
TEST(SpecialDiceSlotTest, ASecondHighDieWhileTheSlotWorksIsTakenOnlyForASpecialRollStillLeft) {
    struct Case {
        const char* what;
        bool oneRoll;  // a turn of 6 and 5 with one special roll (2 and 2); else turn 2 (5 and 5, two)
        int first, second;
        bool taken;
        std::vector<nlohmann::json> rolls;
    } cases[] = {
        {"one special roll", true, 6, 5, false, {{2, 2}}},
        {"two special rolls", false, 5, 5, true, {{6, 1}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleTurn f(c.oneRoll ? 0 : 2);
        if (c.oneRoll) f.UseTurn({PuzzleTurn::Plain(SoldierType::Archer, 0, 3)}, {{6, 5}, {{2, 2}}});
        f.DealAndRoll();
        f.ReleaseOver(f.Die(c.first), PuzzleTurn::At(f.special()));
        ASSERT_EQ(f.Events("die_dropped").back()["target"], "special_slot");
        f.Seconds(0.2);
        game::Dice* second = f.Die(c.second);
        ASSERT_NE(second, nullptr);
        const engine::Vec3 home = second->transform().Position();
        const engine::Vec2 from = PuzzleTurn::At(*second), to = PuzzleTurn::At(f.special());
        f.Press(from);
        for (int i = 1; i <= 4; ++i) f.MoveTo(from + (to - from) * (static_cast<float>(i) / 4));
        EXPECT_EQ(f.special().highlightEffect->ActiveSelf(), c.taken) << "lit while carried over it";
        f.Release(to);
        EXPECT_EQ(f.Events("die_dropped").size(), c.taken ? 2u : 1u) << "taken on the release frame";
        f.Seconds(1.5);
        EXPECT_EQ(f.Events("die_dropped").back()["target"], c.taken ? "special_slot" : "none");
        EXPECT_EQ(second->IsAccepted(), c.taken);
        if (!c.taken) {
            EXPECT_EQ(second->transform().Position(), home) << "home";
            EXPECT_TRUE(second->gameObject().ActiveInHierarchy());
        }
        EXPECT_EQ(SpecialRolls(f), c.rolls);
        EXPECT_TRUE(Locked(f)) << "the turn's last special roll is made";
    }
}
