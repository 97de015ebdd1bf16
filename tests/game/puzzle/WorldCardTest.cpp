// A world card between a taken card and its soldier: it starts at its card column's point at scale
// 0.65 with the soldier already recruited, jumps to where the soldier rises and lands at scale 0.5,
// plays its effect for as long as the soldier rises and goes back to its pool at scale 1.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/army/PlayerArmyManager.h"
#include "game/puzzle/PuzzleTurn.h"
#include "game/puzzle/WorldCard.h"

using engine::Vec3;
using test::kFrame;
using test::PuzzleTurn;

namespace {

game::WorldCard* Flying(PuzzleTurn& f) {
    for (const auto& c : f.pools().GetWorldCardPool()->gameObject().Children())
        if (c->ActiveSelf())
            if (auto* w = c->GetComponent<game::WorldCard>()) return w;
    return nullptr;
}
float Scale(const game::WorldCard& w) { return w.transform().LocalScale().x; }
}  // namespace

TEST(WorldCardTest, AWorldCardCarriesItsCardFromItsColumnToTheRisingSoldierAndGoesBackToItsPool) {
    PuzzleTurn f;
    f.DealAndRoll();
    f.DropOn(f.Die(3), f.Slot(0, 0));  // the Archer: the first soldier, at point 0
    f.Seconds(3.5);
    ASSERT_EQ(f.hub().GetPlayerArmyManager()->GetSoldierListCount(), 1);
    ASSERT_EQ(Flying(f), nullptr);

    f.DropOn(f.Die(5), f.Slot(1, 0));  // the Swordsman, in column 1: the second soldier, at point 1
    game::WorldCard* card = nullptr;
    for (int i = 0; i < 120 && !(card = Flying(f)); ++i) f.Frames(1);
    ASSERT_NE(card, nullptr);
    const double spawned = f.Now();
    const Vec3 column = f.cards().GetWorldCardSpawnPoint(f.Card(1).columnIndex);
    EXPECT_LT(Vec3::Distance(card->transform().Position(), column), 0.3f) << "it starts at its column's point";
    EXPECT_NEAR(Scale(*card), game::WorldCard::kStartScale, 0.02);
    EXPECT_EQ(f.hub().GetPlayerArmyManager()->GetSoldierListCount(), 2) << "the soldier is there from the start";
    const auto created = f.Events("soldier_created");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1]["soldierType"], "Swordsman");
    EXPECT_EQ(created[1]["point"], 1);
    const Vec3 soldier = f.hub().GetPlayerArmyManager()->GetSoldierList()[1]->GetPosition();
    const Vec3 target{soldier.x, 0, soldier.z};
    EXPECT_EQ(target, (Vec3{-2, 0, 0}));

    float highest = card->transform().Position().y;
    while (f.Now() < spawned + card->moveDuration - kFrame / 2) {
        f.Frames(1);
        highest = std::max(highest, card->transform().Position().y);
    }
    EXPECT_GT(highest, column.y + 1) << "a jump";
    f.Frames(1);
    EXPECT_LT(Vec3::Distance(card->transform().Position(), target), 1e-3f) << "landed where the soldier rises";
    EXPECT_NEAR(Scale(*card), game::WorldCard::kLandScale, 1e-3);
    EXPECT_TRUE(card->creationEffect->gameObject().ActiveSelf());

    const float rise = f.hub().GetPlayerArmyManager()->GetSoldierCreationDuration();
    f.Seconds(rise - 2 * kFrame);
    EXPECT_TRUE(card->gameObject().ActiveSelf()) << "the effect plays while the soldier rises";
    f.Frames(3);
    EXPECT_FALSE(card->gameObject().ActiveSelf());
    EXPECT_TRUE(f.pools().GetWorldCardPool()->IsWaiting(card->gameObject()));
    EXPECT_EQ(card->transform().LocalScale(), Vec3::One());
}
