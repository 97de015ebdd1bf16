// A die under the finger: carried upright under the card group while dragged, and, when let go
// where no slot takes it, back home at once 0.05 s after the release: its tray position and tilt,
// under its home parent. A slot decides on the release frame itself.
#include <gtest/gtest.h>

#include <functional>

#include "game/puzzle/PuzzleTurn.h"

using test::PuzzleTurn;

// The press lands on the die's centre, so the position checks compare the die's centre with the
// finger itself. Each point gets a single MoveTo and is checked straight after it, so the die has
// to catch up within that move, even on the long jumps.
TEST(DiceTest, ADraggedDieIsCarriedUprightUnderTheCardGroupAndFollowsTheFinger) {
    PuzzleTurn f;
    f.DealAndRoll();
    game::Dice* die = f.Die(5);
    ASSERT_NE(die, nullptr);
    ASSERT_NE(PuzzleTurn::WorldTilt(*die), 0.0f) << "the tray tilts its dice";
    const engine::Vec2 from = PuzzleTurn::At(*die);
    f.Press(from);
    EXPECT_EQ(f.dice().GetCurrentDice(), nullptr) << "a press alone carries nothing";
    for (engine::Vec2 to : {from + engine::Vec2{0, 30}, engine::Vec2{500, 700}, engine::Vec2{60, 1800}}) {
        f.MoveTo(to);
        EXPECT_EQ(f.dice().GetCurrentDice(), die);
        EXPECT_EQ(PuzzleTurn::WorldTilt(*die), 0.0f);
        EXPECT_EQ(die->transform().Parent(), &f.dice().cardGroup->transform());
        EXPECT_NEAR(die->transform().Position().x, to.x, 1e-3);
        EXPECT_NEAR(die->transform().Position().y, to.y, 1e-3);
    }
}

TEST(DiceTest, ADropThatNoSlotTakesSendsTheDieHomeWithoutAFlight0_05sAfterTheRelease) {
    // Turn 0 rolls a 3 and a 5, so only those numbers can stand in the die column. The card and 5+
    // cases use the 5 because it would satisfy Archer 3, Swordsman 4 and the 5+ slot: the refusal
    // then comes from the place or the lock, not from too low a number.
    struct Case {
        const char* what;
        int die;
        // A function, because card and slot positions exist only once the case's own battle is
        // loaded; it is called after the deal, when the cards have landed.
        std::function<engine::Vec2(PuzzleTurn&)> where;
    } cases[] = {
        {"the panel between the cards", 5, [](PuzzleTurn&) { return engine::Vec2{365, 631}; }},
        {"the battlefield above the panel", 3, [](PuzzleTurn&) { return engine::Vec2{540, 1500}; }},
        {"outside the screen", 5, [](PuzzleTurn&) { return engine::Vec2{-80, 2100}; }},
        {"the card's face beside its slot", 5, [](PuzzleTurn& f) { return PuzzleTurn::At(f.Card(1)) + engine::Vec2{-110, 0}; }},
        {"a card's hidden second slot", 5, [](PuzzleTurn& f) { return PuzzleTurn::At(f.Slot(0, 1)); }},
        {"the locked 5+ slot", 5, [](PuzzleTurn& f) { return PuzzleTurn::At(f.special()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleTurn f;
        f.DealAndRoll();
        game::Dice* die = f.Die(c.die);
        ASSERT_NE(die, nullptr);
        // Position, tilt and parent are read before the press, since dragging changes all three.
        const engine::Vec3 home = die->transform().Position();
        const float tilt = PuzzleTurn::WorldTilt(*die);
        engine::Transform* parent = die->transform().Parent();
        const engine::Vec2 to = c.where(f);

        // ReleaseOver returns right after the release frame, without waiting for the die to
        // settle, so the frames below count from the release.
        f.ReleaseOver(die, to);
        const double released = f.Now();
        EXPECT_NEAR(die->transform().Position().x, to.x, 1e-3) << "the slots decide first";
        EXPECT_TRUE(f.Events("die_dropped").empty());
        // Two frames are 2/60 = 0.033 s, still short of the delay; the third makes 3/60 = 0.05 s.
        f.Frames(2);
        EXPECT_NEAR(die->transform().Position().x, to.x, 1e-3);
        EXPECT_EQ(f.dice().GetCurrentDice(), die);
        f.Frames(1);  // 0.05 s
        EXPECT_EQ(die->transform().Position(), home) << "home at once, without a flight";
        EXPECT_FALSE(f.rt().tweens().IsTweening(die->gameObject()));
        EXPECT_NEAR(PuzzleTurn::WorldTilt(*die), tilt, 1e-3);
        EXPECT_EQ(die->transform().Parent(), parent);
        EXPECT_EQ(f.dice().GetCurrentDice(), nullptr);
        // The die kept its tray place throughout, unlike a die parked in the store, which frees
        // it.
        EXPECT_TRUE(f.dice().dicePositionHolders[static_cast<size_t>(die->GetLocationIndex())]->IsFilled());
        const auto dropped = f.Events("die_dropped");
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dropped[0]["number"], c.die);
        EXPECT_EQ(dropped[0]["target"], "none");
        EXPECT_FALSE(dropped[0].contains("card"));
        // The tolerance is far below one frame (0.017 s), so a drop reported a frame early or late
        // fails.
        EXPECT_NEAR(dropped[0]["t"].get<double>() - released, game::Dice::kReleaseDelay, 1e-3);
        EXPECT_TRUE(f.Events("card_taken").empty());
        // TrayDice leaves out accepted dice, so two means that neither the 3 nor the 5 was taken.
        EXPECT_EQ(f.TrayDice().size(), 2u);
    }
}
