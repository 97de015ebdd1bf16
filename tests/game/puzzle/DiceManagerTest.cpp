// The dice manager in the battle scene: the roll button's one roll of the turn's two scripted dice
// onto random free tray positions, and the end-turn button that clears the tray, sends the untaken
// cards back, starts the fight, advances the wave counter, lowers the panel and brings the roll
// button back a second later.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/enemies/EnemyManager.h"
#include "game/puzzle/PuzzleTurn.h"

using test::kFrame;
using test::PuzzleTurn;

namespace {
bool Shown(const engine::Button* b) { return b && b->gameObject().ActiveSelf(); }
}  // namespace

TEST(DiceManagerTest, TheRollButtonPutsTheTurnsTwoDiceOnFreeTrayPositionsOnce) {
    PuzzleTurn f;
    f.Deal();
    EXPECT_TRUE(Shown(f.dice().rollButton.Get()));
    EXPECT_FALSE(Shown(f.dice().endTurnButton.Get()));
    EXPECT_TRUE(f.dice().SpawnedDices().empty());

    f.Tap("RollButton");
    const auto rolled = f.Events("dice_rolled");
    ASSERT_EQ(rolled.size(), 1u);
    EXPECT_EQ(rolled[0]["numbers"], nlohmann::ordered_json::array({3, 5}));
    EXPECT_EQ(rolled[0]["special"], false);
    EXPECT_EQ(rolled[0]["placed"], 2);
    EXPECT_FALSE(Shown(f.dice().rollButton.Get())) << "one roll a turn";
    EXPECT_TRUE(Shown(f.dice().endTurnButton.Get()));

    const std::vector<game::Dice*> dice = f.dice().SpawnedDices();
    ASSERT_EQ(dice.size(), 2u);
    EXPECT_EQ(dice[0]->GetDiceNumber(), 3);
    EXPECT_EQ(dice[1]->GetDiceNumber(), 5);
    EXPECT_NE(dice[0]->GetLocationIndex(), dice[1]->GetLocationIndex());
    const auto& holders = f.dice().dicePositionHolders;
    for (size_t i = 0; i < holders.size(); ++i)
        EXPECT_EQ(holders[i]->IsFilled(), static_cast<int>(i) == dice[0]->GetLocationIndex() ||
                                              static_cast<int>(i) == dice[1]->GetLocationIndex())
            << "position " << i;

    f.Seconds(0.5);  // after their 0.3 s flight
    for (game::Dice* d : dice) {
        const game::DicePositionHolder& home = *holders[static_cast<size_t>(d->GetLocationIndex())];
        const engine::Vec3 p = d->transform().Position();
        EXPECT_NEAR(p.x, home.GetPosition().x, 1e-3);
        EXPECT_NEAR(p.y, home.GetPosition().y, 1e-3);
        EXPECT_NEAR(f.WorldTilt(*d), PuzzleTurn::Deg(home.GetEulerAngles().z), 1e-3) << "with the position's tilt";
        EXPECT_EQ(d->transform().Parent(), &f.dice().diceCreationArea->transform());
    }
    EXPECT_EQ(f.Events("dice_rolled").size(), 1u);
}

TEST(DiceManagerTest, TheTrayPositionsAreDrawnFromTheRunsRandomAndTheNumbersNeverChange) {
    std::set<std::pair<int, int>> seen;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        std::pair<int, int> places[2];
        for (auto& place : places) {
            PuzzleTurn f(0, seed);
            f.DealAndRoll();
            const auto dice = f.dice().SpawnedDices();
            ASSERT_EQ(dice.size(), 2u);
            EXPECT_EQ(dice[0]->GetDiceNumber(), 3);
            EXPECT_EQ(dice[1]->GetDiceNumber(), 5);
            place = {dice[0]->GetLocationIndex(), dice[1]->GetLocationIndex()};
        }
        EXPECT_EQ(places[0], places[1]) << "seed " << seed << " places the dice the same way every time";
        seen.insert(places[0]);
    }
    EXPECT_GE(seen.size(), 3u) << "other seeds, other places";
}

TEST(DiceManagerTest, EndingTheTurnClearsTheTraySendsTheUntakenCardsBackAndStartsTheFight) {
    PuzzleTurn f;
    f.DealAndRoll();
    game::Dice* three = f.Die(3);
    game::Dice* five = f.Die(5);
    f.DropOn(three, f.Slot(0, 0));  // the Archer is taken with the 3
    f.Seconds(2);                    // and its soldier recruited
    ASSERT_EQ(f.Events("soldier_created").size(), 1u);

    f.Tap("EndTurnButton");
    const auto ended = f.Events("turn_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["turn"], 0);
    EXPECT_TRUE(f.dice().SpawnedDices().empty());
    EXPECT_TRUE(f.InItsPool(five)) << "the die left on the tray went back to its pool";
    EXPECT_TRUE(f.InItsPool(three));
    for (const auto& h : f.dice().dicePositionHolders) EXPECT_FALSE(h->IsFilled());
    EXPECT_EQ(f.hub().GetWaveManager()->GetCurrentWaveCounter(), 1);
    EXPECT_EQ(f.Events("fight_started").size(), 1u) << "the end of the turn starts the fight";
    EXPECT_FALSE(f.hub().GetPuzzlePanelManager()->IsUp());
    EXPECT_TRUE(f.hub().GetPuzzlePanelManager()->IsMoving());
    EXPECT_FALSE(Shown(f.dice().rollButton.Get()));
    EXPECT_FALSE(Shown(f.dice().endTurnButton.Get()));

    // The untaken Swordsman and Spearman fly back to the deck; the taken Archer stays hidden.
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(f.Card(i).IsCardGoActive());
        EXPECT_FALSE(f.Card(i).IsFolded());
        EXPECT_TRUE(f.Card(i).cardEffectGo->ActiveSelf()) << "flying back";
    }
    EXPECT_FALSE(f.Card(0).cardEffectGo->ActiveSelf());
    for (int i = 3; i < 6; ++i) EXPECT_FALSE(f.Card(i).cardEffectGo->ActiveSelf()) << "an undealt place does nothing";
    f.Frames(1);
    for (int i : {1, 2}) EXPECT_TRUE(f.rt().tweens().IsTweening(*f.Card(i).cardEffectGo));

    f.Seconds(game::DiceManager::kRollButtonDelay - 0.1);
    EXPECT_FALSE(Shown(f.dice().rollButton.Get()));
    for (int i : {1, 2}) EXPECT_FALSE(f.Card(i).cardEffectGo->ActiveSelf()) << "back at the deck";
    f.Seconds(0.15);
    EXPECT_TRUE(Shown(f.dice().rollButton.Get())) << "a second after the end of the turn";
    EXPECT_FALSE(Shown(f.dice().endTurnButton.Get()));
}

// A card is taken the moment its last slot is filled, but its face stays up through the slot's
// 0.35 s and the 0.6 s wiggle before it flies up. Ending the turn in that moment must not send it
// back to the deck as if it were untaken; it still recruits its soldier, once.
TEST(DiceManagerTest, ACardTakenJustBeforeTheEndOfTheTurnDoesNotFlyBackAndStillRecruits) {
    PuzzleTurn f;
    f.DealAndRoll();
    f.DropOn(f.Die(3), f.Slot(0, 0));
    ASSERT_EQ(f.Events("card_taken").size(), 1u);
    f.Tap("EndTurnButton");  // 0.13 s after the drop
    EXPECT_FALSE(f.Card(0).cardEffectGo->ActiveSelf()) << "the taken Archer flies back to the deck";
    EXPECT_TRUE(f.Card(1).cardEffectGo->ActiveSelf());
    f.Seconds(2);
    const auto created = f.Events("soldier_created");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["soldierType"], "Archer");
}

// A die used on the 5+ slot earns its dice 0.95 s after the drop. When the turn ends in between,
// the roll belongs to the turn that ended: nothing arrives on the tray during the fight, and the
// next turn still has every one of its own special rolls.
TEST(DiceManagerTest, ADieOnTheSpecialSlotJustBeforeTheEndOfTheTurnEarnsNoDiceAfterIt) {
    PuzzleTurn f(1);
    f.DealAndRoll();
    f.DropOn(f.Die(6), f.special());
    f.Tap("EndTurnButton");
    f.Seconds(1.5);
    for (const auto& e : f.Events("dice_rolled"))
        EXPECT_EQ(e["special"], false) << "a special roll after the end of the turn: " << e.dump();
    EXPECT_TRUE(f.dice().SpawnedDices().empty()) << "dice on the tray during the fight";
    EXPECT_EQ(f.dice().rollCounter, 0) << "the next turn's special rolls are already being used";
}

// End turn stands where Roll stood, so a double tap on Roll lands its second press on End turn
// while the two dice still fly in (0.3 s). End turn takes no press until they have landed; the
// refused press leaves the turn as it was, and a press after the landing ends it.
TEST(DiceManagerTest, EndTurnTakesNoPressUntilTheRolledDiceHaveLanded) {
    struct Case {
        double after;  // from the roll to the press on End turn
        bool ends;
    } cases[] = {{kFrame, false}, {0.25, false}, {0.35, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        PuzzleTurn f;
        f.Deal();
        f.Tap("RollButton");
        ASSERT_EQ(f.Events("dice_rolled").size(), 1u);
        ASSERT_EQ(PuzzleTurn::At(*f.dice().endTurnButton), PuzzleTurn::At(*f.dice().rollButton)) << "one place";
        f.Seconds(c.after - kFrame);  // the press; the click is on the release a frame later
        f.Tap("EndTurnButton");
        EXPECT_EQ(f.Events("turn_ended").size(), c.ends ? 1u : 0u);
        if (c.ends) continue;
        EXPECT_TRUE(Shown(f.dice().endTurnButton.Get()));
        EXPECT_TRUE(f.hub().GetPuzzlePanelManager()->IsUp());
        f.Seconds(0.4);
        EXPECT_EQ(f.TrayDice().size(), 2u) << "the dice are on the tray";
        f.Tap("EndTurnButton");
        EXPECT_EQ(f.Events("turn_ended").size(), 1u) << "once they have landed";
    }
}

// The roll button is back a second into the fight and comes onto the screen in the last moments of
// the panel's way up. Neither button takes a press while the panel moves: a quick finger's Roll and
// End turn then do nothing, and the panel's arrival begins the next turn as always, with its deal;
// Roll rolls once the panel is up.
TEST(DiceManagerTest, RollAndEndTurnTakeNoPressWhileThePanelComesUp) {
    PuzzleTurn f;
    game::PuzzlePanelManager& panel = *f.hub().GetPuzzlePanelManager();
    f.EndTurnAndBringThePanelUp(0.38);
    const engine::Vec2 button = PuzzleTurn::At(*f.dice().rollButton);
    ASSERT_GT(button.y, 0) << "on the screen";
    for (int press = 0; press < 2; ++press) {  // Roll, then End turn at the same place
        f.Press(button);
        f.Release(button);
    }
    ASSERT_TRUE(panel.IsMoving()) << "the panel had not arrived yet";
    EXPECT_EQ(f.Events("dice_rolled").size(), 1u) << "turn 0's roll only";
    EXPECT_EQ(f.Events("turn_ended").size(), 1u);
    EXPECT_TRUE(Shown(f.dice().rollButton.Get()));
    EXPECT_TRUE(f.dice().SpawnedDices().empty());

    f.Seconds(0.3);
    ASSERT_FALSE(panel.IsMoving());
    const auto dealt = f.Events("cards_dealt");
    ASSERT_EQ(dealt.size(), 2u);
    EXPECT_EQ(dealt[1]["turn"], 1);
    f.Deal();
    f.Roll();
    const auto rolled = f.Events("dice_rolled");
    ASSERT_EQ(rolled.size(), 2u);
    EXPECT_EQ(rolled[1]["numbers"], nlohmann::ordered_json::array({6, 2})) << "turn 1's dice";
    EXPECT_EQ(f.TrayDice().size(), 2u);
}
