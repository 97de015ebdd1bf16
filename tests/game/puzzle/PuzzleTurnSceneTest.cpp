// A puzzle turn of the real battle scene played end to end with pointer events: a payment and a
// fill completing a card that becomes a soldier of its kind, drops nothing takes (off the screen
// too) snapping home, and the end of the turn (tray cleared into the pools, cameras switched).
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/input/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/combat/PoolManager.h"
#include "game/puzzle/Card.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "support/BattleFixture.h"

namespace {
// Plays the battle scene through pointer input alone and reads the outcome from object state and
// the trace's events. Each test calls StartTurn first, because Die finds dice only once a roll has
// put them among the spawned ones, and At gives the point from which a drag must start. Tests then
// drag a die to the centre of a named object and check the result, waiting only where a delayed
// effect is expected.
struct PuzzleTurnSceneTest : ::testing::Test {
    test::BattleFixture f;

    void StartTurn() {
        f.LoadBattle();
        f.Seconds(1.5);  // the cards are dealt and have landed
        f.Tap("RollButton");
        f.Seconds(0.5);  // the dice have arrived
    }
    // Dice that a slot has accepted are skipped, so a used die can't be picked up again. A miss
    // records a failure but doesn't stop the test, so callers assert the pointer before they use
    // it.
    game::Dice* Die(int number) {
        for (game::Dice* d : f.hub().GetDiceManager()->SpawnedDices())
            if (d->GetDiceNumber() == number && !d->IsAccepted()) return d;
        ADD_FAILURE() << "no die " << number << " on the tray";
        return nullptr;
    }
    engine::Vec2 At(const game::Dice& d) {
        const engine::Vec3 p = d.transform().Position();
        return {p.x, p.y};
    }
    // A wrong path yields "(missing)", which makes the comparison fail with a readable value
    // instead of dereferencing null.
    std::string SlotText(const std::string& card) {
        auto* o = engine::ObjectPath::Find(f.rt(), test::kPanelPath + "Cards/" + card + "/Face/Slot1/Parts/Number");
        return o ? o->GetComponent<engine::Text>()->text : "(missing)";
    }
};
}  // namespace

TEST_F(PuzzleTurnSceneTest, APaymentLowersAPlainSlotAndTheDieThatCompletesItRecruitsTheCardsKind) {
    StartTurn();  // turn 0: Archer 3, Swordsman 4, Spearman 6; dice 3 and 5
    game::Dice* five = Die(5);
    ASSERT_TRUE(five);
    // The Spearman's slot asks for 6, so a 5 pays part of it and leaves 6 - 5 = 1.
    f.Drag(At(*five), f.Centre("Cards/Card#3/Face/Slot1"));
    EXPECT_EQ(SlotText("Card#3"), "1");
    EXPECT_TRUE(five->IsAccepted());
    // An accepted die stays on its slot for a short delay before it is pooled, so the pool checks
    // have to wait.
    f.Seconds(0.4);
    EXPECT_FALSE(five->gameObject().ActiveSelf()) << "used up: back in its pool";
    EXPECT_TRUE(f.hub().GetPoolManager()->GetDicePool(5)->IsWaiting(five->gameObject()));

    game::Dice* three = Die(3);
    ASSERT_TRUE(three);
    // The 3 covers the 1 still owed, which completes the card.
    f.Drag(At(*three), f.Centre("Cards/Card#3/Face/Slot1"));
    EXPECT_EQ(SlotText("Card#3"), "1") << "a fill leaves the number as it is";
    const auto taken = f.rt().trace().Events("card_taken");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]["soldierType"], "Spearman");
    EXPECT_TRUE(f.rt().trace().Events("soldier_created").empty()) << "not before the wiggle and the fly-up";
    f.Seconds(1.5);
    const auto created = f.rt().trace().Events("soldier_created");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["soldierType"], "Spearman");
    EXPECT_EQ(created[0]["point"], 0);
    EXPECT_EQ(f.hub().GetPlayerArmyManager()->GetSoldierListCount(), 1);
}

TEST_F(PuzzleTurnSceneTest, ADropThatNoSlotTakesSnapsHomeAtOnceWithItsTilt) {
    StartTurn();
    game::Dice* three = Die(3);
    ASSERT_TRUE(three);
    // Home and tilt are read once, before the first drag. The same die is reused for every target,
    // so each drop must restore both.
    const engine::Vec3 home = three->transform().Position();
    const engine::Vec3 tilt = three->transform().EulerAngles();
    for (const std::string& target : {std::string("Cards/Card#2/Face/Name"),  // a card, but no slot
                                      std::string("SpecialSlot"),             // locked in turn 0
                                      std::string("Canvas/PanelArea/PanelUp")}) {
        f.Drag(At(*three), f.Centre(target));
        EXPECT_FALSE(three->IsAccepted()) << target;
        EXPECT_NEAR(three->transform().Position().x, home.x, 1e-3) << target;
        EXPECT_NEAR(three->transform().Position().y, home.y, 1e-3) << target;
        EXPECT_NEAR(three->transform().EulerAngles().z, tilt.z, 1e-3) << target;
    }
    // A release outside the screen is a drop on nothing too.
    f.Drag(At(*three), engine::Vec2{-300, -300});
    EXPECT_NEAR(three->transform().Position().x, home.x, 1e-3);
    for (const auto& e : f.rt().trace().Events("die_dropped")) EXPECT_EQ(e["target"], "none");
    // Three named targets and the release off the screen make four drops, each traced once.
    EXPECT_EQ(f.rt().trace().Events("die_dropped").size(), 4u);
}

TEST_F(PuzzleTurnSceneTest, EndingTheTurnClearsTheTrayIntoThePoolsSendsUntakenCardsBackAndSwitchesTheCamera) {
    StartTurn();
    game::DiceManager& dice = *f.hub().GetDiceManager();
    // This is a copy, so it still lists the dice after the manager's own list is emptied, and the
    // pool check below can go through them.
    const auto rolled = dice.SpawnedDices();
    ASSERT_EQ(rolled.size(), 2u);
    f.Tap("EndTurnButton");
    game::PuzzlePanelManager& panel = *f.hub().GetPuzzlePanelManager();
    EXPECT_EQ(panel.battleCamera->priority, 10) << "at once, while the panel still moves";
    EXPECT_EQ(panel.puzzleCamera->priority, 9);
    EXPECT_TRUE(dice.SpawnedDices().empty());
    // Each die must wait in the pool of its own number, here those of 3 and 5.
    for (game::Dice* d : rolled) EXPECT_TRUE(f.hub().GetPoolManager()->GetDicePool(d->GetDiceNumber())->IsWaiting(d->gameObject()));
    for (game::Card* card : f.hub().GetCardManager()->Cards()) EXPECT_FALSE(card->IsFolded());
    EXPECT_EQ(f.rt().trace().Events("turn_ended").size(), 1u);
    f.Seconds(1.1);
    EXPECT_TRUE(dice.rollButton->gameObject().ActiveSelf()) << "the roll button is back a second later";
}
