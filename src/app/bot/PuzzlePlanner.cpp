#include "app/bot/PuzzlePlanner.h"

#include <algorithm>

namespace bot {
namespace {

bool Fills(const PlannedSlot& s, int die) { return s.exact ? die == s.number : die >= s.number; }

// The dice that complete a card, cheapest first: for each open slot a die that fills it, or, on
// a plain slot, a small die that pays it down and a second that then fills it. Indexes into `dice`;
// empty when the card cannot be completed with these dice.
std::vector<int> Complete(const PlannedCard& card, const std::vector<int>& dice, std::vector<bool> used,
                          std::vector<std::pair<int, int>>* steps) {
    std::vector<int> taken;
    for (size_t s = 0; s < card.openSlots.size(); ++s) {
        const PlannedSlot& slot = card.openSlots[s];
        int best = -1;
        for (size_t d = 0; d < dice.size(); ++d)
            if (!used[d] && Fills(slot, dice[d]) && (best < 0 || dice[d] < dice[static_cast<size_t>(best)]))
                best = static_cast<int>(d);
        if (best >= 0) {
            used[static_cast<size_t>(best)] = true;
            taken.push_back(best);
            if (steps) steps->push_back({best, static_cast<int>(s)});
            continue;
        }
        if (slot.exact) return {};
        // Two dice: the largest that does not fill pays, then the smallest that fills the rest.
        int pay = -1;
        for (size_t d = 0; d < dice.size(); ++d)
            if (!used[d] && dice[d] < slot.number && (pay < 0 || dice[d] > dice[static_cast<size_t>(pay)]))
                pay = static_cast<int>(d);
        if (pay < 0) return {};
        used[static_cast<size_t>(pay)] = true;
        const int rest = slot.number - dice[static_cast<size_t>(pay)];
        int fill = -1;
        for (size_t d = 0; d < dice.size(); ++d)
            if (!used[d] && dice[d] >= rest && (fill < 0 || dice[d] < dice[static_cast<size_t>(fill)]))
                fill = static_cast<int>(d);
        if (fill < 0) return {};
        used[static_cast<size_t>(fill)] = true;
        taken.push_back(pay);
        taken.push_back(fill);
        if (steps) steps->push_back({pay, static_cast<int>(s)});
    }
    return taken;
}

// Cards completed in this order, greedily: their total value, the dice used and the first drop.
struct Plan {
    float value = 0;
    std::vector<bool> used;
    std::optional<PuzzleMove> first;
};

Plan PlanInOrder(const PuzzleView& view, const std::vector<int>& order) {
    Plan plan;
    plan.used.assign(view.dice.size(), false);
    for (int c : order) {
        const PlannedCard& card = view.cards[static_cast<size_t>(c)];
        if (card.openSlots.empty()) continue;
        std::vector<std::pair<int, int>> steps;
        const std::vector<int> taken = Complete(card, view.dice, plan.used, &steps);
        if (taken.empty()) continue;
        for (int d : taken) plan.used[static_cast<size_t>(d)] = true;
        plan.value += card.value;
        if (!plan.first && !steps.empty()) {
            PuzzleMove m;
            m.die = steps.front().first;
            m.card = c;
            m.slot = card.openSlots[static_cast<size_t>(steps.front().second)].slot;
            plan.first = m;
        }
    }
    return plan;
}

}  // namespace

std::optional<PuzzleMove> PuzzlePlanner::Next(const PuzzleView& view) {
    // Every order of the cards (six at most: 720 orders), the one completing the most value wins;
    // on a tie the one that takes the more valuable cards first.
    std::vector<int> order(view.cards.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return view.cards[static_cast<size_t>(a)].value > view.cards[static_cast<size_t>(b)].value; });
    std::vector<int> tried = order;
    std::sort(tried.begin(), tried.end());
    Plan best = PlanInOrder(view, order);
    do {
        Plan plan = PlanInOrder(view, tried);
        if (plan.value > best.value) best = std::move(plan);
    } while (std::next_permutation(tried.begin(), tried.end()));
    const std::vector<bool>& used = best.used;
    const std::optional<PuzzleMove> first = best.first;
    const auto isStored = [&](size_t d) { return d < view.stored.size() && view.stored[d]; };
    // The highest die that no completed card needs and that `also` allows; -1 when none.
    const auto highestSpare = [&](auto also) {
        int found = -1;
        for (size_t d = 0; d < view.dice.size(); ++d)
            if (!used[d] && also(d) && (found < 0 || view.dice[d] > view.dice[static_cast<size_t>(found)]))
                found = static_cast<int>(d);
        return found;
    };
    // A high die no completed card needs earns two more dice, while there is room for them.
    if (view.specialOpen && view.freeTraySpots >= 1) {
        const int spare = highestSpare([&](size_t d) { return view.dice[d] >= view.specialNumber; });
        if (spare >= 0) {
            PuzzleMove m;
            m.target = PuzzleMove::Target::SpecialSlot;
            m.die = spare;
            return m;
        }
    }
    if (first) return first;
    // Nothing helps this turn: park a tray die for a later one.
    if (view.freeStoreSlots > 0) {
        const int spare = highestSpare([&](size_t d) { return !isStored(d); });
        if (spare >= 0) {
            PuzzleMove m;
            m.target = PuzzleMove::Target::Store;
            m.die = spare;
            return m;
        }
    }
    return std::nullopt;
}

std::optional<PuzzleMove> PuzzlePlanner::FirstFit(const PuzzleView& view) {
    std::vector<int> dealt(view.cards.size());
    for (size_t i = 0; i < dealt.size(); ++i) dealt[i] = static_cast<int>(i);
    return PlanInOrder(view, dealt).first;
}

}  // namespace bot
