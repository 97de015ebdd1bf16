// The puzzle turn as the tutorial reads it, and which of the turn's lessons fits it without
// misleading the player. A lesson is judged only on a turn at rest: the panel up and still, the
// cards landed, no die carried, flying in or owed by the 5+ slot. Then each die at hand (on the
// tray or in the store) is known with what would take it now: a slot of a dealt card (a plain slot
// takes any die, to fill it or to pay it down; an exact slot only its number) or the 5+ slot.
//
//   ExactSlot    a dealt card shows an open exact slot
//   Store        a die on the tray has no use (no card slot and not the 5+ slot takes it) and the
//                store has a free slot for it
//   SpecialSlot  a 5 or a 6 is on the tray and the 5+ slot takes it
//   EndTurn      the turn is rolled and no die at hand fits any slot any more
//
// First fits the lessons in that order, so that one lesson at a time is shown: the exact slot is
// read before the dice, a die with no use is parked before the turn ends.
#pragma once

#include <optional>
#include <vector>

namespace game {

class GameManager;

class TurnLessons {
public:
    enum class Lesson { ExactSlot, Store, SpecialSlot, EndTurn };

    struct Die {
        int number = 1;
        bool stored = false;         // in the store, not on the tray
        bool cardSlotTakes = false;  // some open slot of a dealt card would take it
        bool specialSlotTakes = false;
    };
    struct Turn {
        std::vector<Die> dice;  // at hand: on the tray and in the store
        bool rolled = false;    // the turn's roll is made: End turn is offered
        bool exactSlotDealt = false;
        int freeStoreSlots = 0;
    };

    // The turn of the battle's hub, or nothing while it is not at rest (or there is no turn).
    static std::optional<Turn> Read(const GameManager& hub);

    static bool Fits(Lesson lesson, const Turn& turn);
    // The first lesson of the order above that fits and that `wanted` still accepts.
    template <class Wanted>
    static std::optional<Lesson> First(const Turn& turn, Wanted wanted) {
        for (Lesson l : {Lesson::ExactSlot, Lesson::Store, Lesson::SpecialSlot, Lesson::EndTurn})
            if (wanted(l) && Fits(l, turn)) return l;
        return std::nullopt;
    }
};

}  // namespace game
