// A taken card: it wiggles for 0.6 s once the slot has used its die (0.35 s after the drop), then a
// copy of its face flies up for 0.4 s, and only at the end of that flight does its world card come
// and its soldier get recruited.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/puzzle/PuzzleTurn.h"
#include "game/puzzle/WorldCard.h"

using test::kFrame;
using test::PuzzleTurn;

namespace {

int ActiveWorldCards(PuzzleTurn& f) {
    int n = 0;
    for (const auto& c : f.pools().GetWorldCardPool()->gameObject().Children())
        n += c->ActiveSelf() && c->GetComponent<game::WorldCard>();
    return n;
}
// The face's copy flying up: a shown child of the card besides its face and flying copy.
bool FlyingUp(game::Card& card) {
    for (const auto& c : card.gameObject().Children())
        if (c.get() != card.cardGo.Get() && c.get() != card.cardEffectGo.Get() && c->ActiveSelf() && !c->IsDestroyPending())
            return true;
    return false;
}
}  // namespace

TEST(CardTest, ATakenCardWigglesThenFliesUpAndOnlyThenItsWorldCardComes) {
    PuzzleTurn f;
    f.DealAndRoll();
    game::Card& card = f.Card(1);  // the Swordsman, asking for 4
    f.ReleaseOver(f.Die(5), PuzzleTurn::At(f.Slot(1, 0)));
    ASSERT_EQ(f.Events("card_taken").size(), 1u);
    const double taken = f.Now();

    double wiggleFrom = -1, wiggleTo = -1, flyFrom = -1, flyTo = -1, worldCard = -1;
    float low = 0, high = 0;
    int swings = 0;  // turns through -5 degrees
    bool wasLow = false;
    while (f.Now() < taken + 2.0) {
        f.Frames(1);
        const double t = f.Now() - taken;
        const float tilt = PuzzleTurn::Tilt(card);
        if (tilt != 0) {
            if (wiggleFrom < 0) wiggleFrom = t;
            wiggleTo = t;
        }
        low = std::min(low, tilt);
        high = std::max(high, tilt);
        if (tilt < -4 && !wasLow) ++swings;
        wasLow = tilt < -4;
        if (FlyingUp(card)) {
            if (flyFrom < 0) flyFrom = t;
            flyTo = t;
            EXPECT_FALSE(card.IsCardGoActive()) << "the face itself is hidden while its copy flies";
        }
        if (worldCard < 0 && ActiveWorldCards(f) > 0) {
            worldCard = t;
            EXPECT_EQ(f.Events("soldier_created").size(), 1u) << "the soldier comes with the world card";
        }
        if (worldCard < 0) {
            EXPECT_TRUE(f.Events("soldier_created").empty()) << "at " << t;
        }
    }
    EXPECT_NEAR(wiggleFrom, 0.35, 2 * kFrame);
    EXPECT_NEAR(wiggleTo, 0.35 + 0.6, 2 * kFrame);
    EXPECT_EQ(swings, 1);
    EXPECT_NEAR(low, -5, 0.05);
    EXPECT_NEAR(high, 5, 0.05);
    EXPECT_NEAR(flyFrom, 0.35 + 0.6, 2 * kFrame);
    EXPECT_NEAR(flyTo, 0.35 + 0.6 + 0.4, 2 * kFrame);
    EXPECT_NEAR(worldCard, 0.35 + 0.6 + 0.4, 2 * kFrame);
    EXPECT_FALSE(FlyingUp(card)) << "the copy is gone";
    EXPECT_FALSE(card.IsCardGoActive()) << "a taken card stays hidden until the next deal";
    const auto created = f.Events("soldier_created");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["soldierType"], "Swordsman");
}
