// The bot's reading of a puzzle turn: which die to drop where next. It sees the dice on the tray,
// the dealt cards with their open slots and the special slot, and plans greedily: a fill that
// completes the most valuable card first (the smallest die that does it), then fills and payments
// that lead to a completed card with the dice left; a high die that no such plan needs goes to the
// "5+" slot while it is open and the tray has room for the two dice it earns; and when no drop
// helps, the highest die on the tray that no card could use is parked in the dice store for a later
// turn (dice already in the store are planned with like the tray's, so they are used when a card
// can take them). The greedy reading takes the cards in dealing order instead: the first card the
// dice can complete gets them, and it never looks at the special slot or the store.
#pragma once

#include <optional>
#include <vector>

namespace bot {

struct PlannedSlot {
    int card = 0;          // index in the planner's card list
    int slot = 0;          // 0 or 1
    int number = 0;        // what the slot asks for (what is still missing on a plain slot)
    bool exact = false;
};

struct PlannedCard {
    float value = 0;  // what the card's soldier is worth
    std::vector<PlannedSlot> openSlots;
};

struct PuzzleView {
    std::vector<int> dice;     // the numbers of the dice on the tray and in the store
    std::vector<bool> stored;  // per die: it sits in the store (empty: none does)
    std::vector<PlannedCard> cards;
    bool specialOpen = false;
    int specialNumber = 5;
    int freeTraySpots = 0;
    int freeStoreSlots = 0;
};

struct PuzzleMove {
    enum class Target { CardSlot, SpecialSlot, Store } target = Target::CardSlot;
    int die = 0;   // index in PuzzleView::dice
    int card = 0;  // CardSlot: index in PuzzleView::cards
    int slot = 0;
};

class PuzzlePlanner {
public:
    // The next drop, or nothing when no drop helps.
    static std::optional<PuzzleMove> Next(const PuzzleView& view);
    // The next drop of the greedy reading, or nothing when no card in dealing order can be completed.
    static std::optional<PuzzleMove> FirstFit(const PuzzleView& view);
};

}  // namespace bot
