// The deal of a turn's cards: 0.25 s after the first frame, one card every foldInterval from the
// deck onto its place, the i-th card of the turn on the i-th place and the others left hidden; a
// card shows two slots only when it asks for two numbers.
#include <gtest/gtest.h>

#include "game/puzzle/PuzzleTurn.h"

using game::SoldierType;
using test::kFrame;
using test::PuzzleTurn;

namespace {
}

// Samples all six places after every frame of the deal, noting when each card's flying copy and
// then its face first shows, and afterwards checks those times against the interval and flight
// length read from the scene.
TEST(CardManagerTest, TheTurnsCardsAreDealtOneByOneFromTheDeckOntoTheirPlaces) {
    PuzzleTurn f;
    const float interval = f.cards().foldInterval;
    const float flight = f.Card(0).foldDuration;
    const engine::Vec3 deck = f.cards().deckOriginGo->transform().Position();
    // -1 means not seen yet. Each entry is written once, on the first frame its condition holds,
    // so a place that gets no card still holds -1 after the loop.
    double leaves[6] = {-1, -1, -1, -1, -1, -1}, lands[6] = {-1, -1, -1, -1, -1, -1};
    while (f.Now() < PuzzleTurn::kDealt) {
        f.Frames(1);
        for (int i = 0; i < 6; ++i) {
            game::Card& card = f.Card(i);
            // The flying copy's first active frame counts as the card's departure. Its position
            // has to be read in that same frame, since later ones are further from the deck.
            if (leaves[i] < 0 && card.cardEffectGo->ActiveSelf()) {
                leaves[i] = f.Now();
                // At most one frame of its flight from the deck.
                const engine::Vec3 p = card.cardEffectGo->transform().Position();
                const engine::Vec3 place = card.transform().Position();
                // The limit is a share of each card's own path, so near and far places are held to
                // the same measure.
                EXPECT_LT(engine::Vec3::Distance(p, deck), 0.15f * engine::Vec3::Distance(place, deck)) << "card " << i;
            }
            if (lands[i] < 0 && card.IsCardGoActive()) lands[i] = f.Now();
        }
    }
    const auto dealt = f.Events("cards_dealt");
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_NEAR(dealt[0]["t"].get<double>(), game::CardManager::kFirstDealDelay, kFrame / 2);
    EXPECT_EQ(dealt[0]["turn"], 0);
    EXPECT_EQ(dealt[0]["soldierTypes"], nlohmann::ordered_json::array({"Archer", "Swordsman", "Spearman"}));

    const SoldierType kinds[] = {SoldierType::Archer, SoldierType::Swordsman, SoldierType::Spearman};
    const char* numbers[] = {"3", "4", "6"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        game::Card& card = f.Card(i);
        // The deal event itself moves no card: the first leaves one interval after it, the third
        // (i = 2) three intervals after it. Times are sampled once a frame, hence the slack of a
        // frame and a half.
        EXPECT_NEAR(leaves[i], game::CardManager::kFirstDealDelay + interval * (i + 1), kFrame * 1.5);
        EXPECT_NEAR(lands[i], leaves[i] + flight, kFrame * 1.5);
        EXPECT_TRUE(card.IsFolded());
        EXPECT_FALSE(card.cardEffectGo->ActiveSelf());
        EXPECT_EQ(card.cardIndex, i);
        EXPECT_EQ(card.GetSoldierType(), kinds[i]);
        EXPECT_EQ(card.cardView->unitNameText->text, f.cards().soldierData->GetSoldierName(kinds[i]).value());
        EXPECT_EQ(card.numberOfActiveDiceSlots, 1);
        EXPECT_TRUE(f.Slot(i, 0).gameObject().ActiveInHierarchy());
        EXPECT_FALSE(f.Slot(i, 1).gameObject().ActiveInHierarchy()) << "one number, one slot";
        EXPECT_EQ(f.Slot(i, 0).diceNumberText->text, numbers[i]);
    }
    for (int i = 3; i < 6; ++i) {
        EXPECT_LT(leaves[i], 0) << "place " << i << " has no card this turn";
        EXPECT_LT(lands[i], 0);
    }
    int swishes = 0;
    for (const auto& e : f.Events("sound")) swishes += e["sound"] == "CARDFOLD";
    EXPECT_EQ(swishes, 3);
}

// Replaces the turn's cards with five that cover the number layouts, compares both slots of each
// with a table, then drops dice to show that the slots shown are the ones that count.
TEST(CardManagerTest, ACardShowsTwoSlotsOnlyWhenItAsksForTwoNumbers) {
    PuzzleTurn f;
    // The last two arguments are the two numbers asked for, and 0 means none. The Swordsman's 0
    // and 4 must therefore give one slot showing 4, not an empty slot and a 4.
    std::vector<game::CardData::CardInfo> infos = {
        PuzzleTurn::Plain(SoldierType::Archer, 0, 3, 0),
        PuzzleTurn::Plain(SoldierType::Swordsman, 1, 0, 4),  // the number in the second field
        PuzzleTurn::Plain(SoldierType::Spearman, 2, 2, 5),
        PuzzleTurn::Plain(SoldierType::Axeman, 3, 4, 0),
        PuzzleTurn::Plain(SoldierType::HorseArcher_Silver, 4, 6, 1),
    };
    // The flag concerns the first number only: the last card wants exactly 6 in its first slot,
    // while its 1 stays a plain number.
    infos[3].is_dice_1_special = true;
    infos[4].is_dice_1_special = true;
    // Has to come before the deal, which reads these cards. The 4 and the 2 are the dice dropped
    // at the end.
    f.UseTurn(infos, {{4, 2}, {}});
    f.DealAndRoll();

    struct Slot {
        bool shown;
        bool exact;
        int number;
    };
    const struct Expected {
        int slots;
        Slot first, second;
    } expected[] = {
        {1, {true, false, 3}, {false, false, 0}}, {1, {true, false, 4}, {false, false, 4}},
        {2, {true, false, 2}, {true, false, 5}},  {1, {true, true, 4}, {false, false, 0}},
        {2, {true, true, 6}, {true, false, 1}},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Card(i).numberOfActiveDiceSlots, expected[i].slots);
        const Slot* want[] = {&expected[i].first, &expected[i].second};
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            game::CardDiceSlot& slot = f.Slot(i, s);
            EXPECT_EQ(slot.gameObject().ActiveInHierarchy(), want[s]->shown);
            // A hidden slot's number and kind are not compared, so those values in the table have
            // no effect.
            if (!want[s]->shown) continue;
            EXPECT_EQ(slot.GetDiceNumber(), want[s]->number);
            EXPECT_EQ(slot.IsSpecialSlot(), want[s]->exact);
            // A plain slot shows its number, an exact one the die face it wants.
            EXPECT_EQ(slot.diceNumberText->gameObject().ActiveSelf(), !want[s]->exact);
            EXPECT_EQ(slot.diceNumberImagesParentGo->ActiveSelf(), want[s]->exact);
            if (!want[s]->exact) {
                EXPECT_EQ(slot.diceNumberText->text, std::to_string(want[s]->number));
            }
            // Image n stands for face n + 1: an exact 4 lights only index 3, and a plain slot
            // lights none.
            for (size_t n = 0; n < slot.diceNumberImages.size(); ++n)
                EXPECT_EQ(slot.diceNumberImages[n]->ActiveSelf(), want[s]->exact && static_cast<int>(n) + 1 == want[s]->number);
        }
    }

    // The card that names its number in the second field is taken with one 4.
    f.DropOn(f.Die(4), f.Slot(1, 0));
    auto taken = f.Events("card_taken");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]["card"], 1);
    EXPECT_EQ(taken[0]["soldierType"], "Swordsman");
    // A two-slot card wants both.
    f.DropOn(f.Die(2), f.Slot(2, 0));
    EXPECT_TRUE(f.Slot(2, 0).IsFilled());
    EXPECT_FALSE(f.Card(2).HasTaken());
    // Still the Swordsman's event alone, as the Spearman's 5 is unpaid. The events are fetched
    // again because `taken` is a copy made before this drop.
    EXPECT_EQ(f.Events("card_taken").size(), 1u);
}
