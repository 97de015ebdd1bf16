// The rules by which the tutorial teaches from a puzzle turn at rest, so that it never misleads:
// End turn only when no die at hand fits a slot any more (a stored die counts, the 5+ slot
// counts), the 5+ lesson only with a 5 or a 6 on the tray that the slot takes, the store only for
// a tray die nothing takes and only with room in the store; and one lesson at a time, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/tutorial/TurnLessons.h"

using game::TurnLessons;
using Lesson = TurnLessons::Lesson;

namespace {
// A die on the tray (or in the store) of `number` that a card slot, the 5+ slot, both or neither take.
TurnLessons::Die TrayDie(int number, bool card, bool special = false, bool stored = false) {
    return {number, stored, card, special};
}

std::string LessonName(std::optional<Lesson> l) {
    if (!l) return "none";
    switch (*l) {
        case Lesson::ExactSlot:
            return "exact slot";
        case Lesson::Store:
            return "store";
        case Lesson::SpecialSlot:
            return "5+";
        case Lesson::EndTurn:
            return "end turn";
    }
    return "?";
}
}  // namespace

TEST(TurnLessonsTest, EachLessonFitsOnlyTheTurnsWhereItCannotMislead) {
    struct Case {
        const char* what;
        TurnLessons::Turn turn;
        std::vector<Lesson> fitting;
    };
    const std::vector<Case> cases = {
        {"before the roll, nothing on the tray", {{}, false, false, 3}, {}},
        {"rolled and every die used", {{}, true, false, 3}, {Lesson::EndTurn}},
        {"a die a card slot still takes", {{TrayDie(3, true)}, true, false, 3}, {}},
        {"a die only the 5+ slot takes", {{TrayDie(6, false, true)}, true, false, 3}, {Lesson::SpecialSlot}},
        {"a die nothing takes", {{TrayDie(1, false)}, true, false, 3}, {Lesson::Store, Lesson::EndTurn}},
        {"a die nothing takes and the store full", {{TrayDie(1, false)}, true, false, 0}, {Lesson::EndTurn}},
        {"a die nothing takes beside one that fits",
         {{TrayDie(1, false), TrayDie(4, true)}, true, false, 3},
         {Lesson::Store}},
        {"a stored die that fits keeps End turn back", {{TrayDie(2, true, false, true)}, true, false, 3}, {}},
        {"a stored die nothing takes is no store lesson",
         {{TrayDie(2, false, false, true)}, true, false, 3},
         {Lesson::EndTurn}},
        {"a 6 the slot takes", {{TrayDie(6, true, true)}, true, false, 3}, {Lesson::SpecialSlot}},
        {"a 5 the slot takes", {{TrayDie(5, true, true)}, true, false, 3}, {Lesson::SpecialSlot}},
        {"a 6 with the 5+ slot locked", {{TrayDie(6, true, false)}, true, false, 3}, {}},
        {"a 4, whatever the slot says", {{TrayDie(4, true, true)}, true, false, 3}, {}},
        {"a 6 parked in the store", {{TrayDie(6, true, true, true)}, true, false, 3}, {}},
        {"an exact slot dealt, before the roll", {{}, false, true, 3}, {Lesson::ExactSlot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Lesson l : {Lesson::ExactSlot, Lesson::Store, Lesson::SpecialSlot, Lesson::EndTurn}) {
            const bool expected = std::find(c.fitting.begin(), c.fitting.end(), l) != c.fitting.end();
            EXPECT_EQ(TurnLessons::Fits(l, c.turn), expected) << LessonName(l);
        }
    }
}

TEST(TurnLessonsTest, OneLessonAtATimeInOrderAndOnlyThoseStillWanted) {
    // Everything fits at once: an exact slot, a die nothing takes, a 6 only the 5+ slot takes.
    const TurnLessons::Turn all{{TrayDie(1, false), TrayDie(6, false, true)}, true, true, 3};
    const auto all4 = [](Lesson) { return true; };
    EXPECT_EQ(LessonName(TurnLessons::First(all, all4)), "exact slot");
    EXPECT_EQ(LessonName(TurnLessons::First(all, [](Lesson l) { return l != Lesson::ExactSlot; })), "store");
    EXPECT_EQ(
        LessonName(TurnLessons::First(all, [](Lesson l) { return l == Lesson::SpecialSlot || l == Lesson::EndTurn; })),
        "5+");
    // The last die nothing takes: parked before the turn ends.
    const TurnLessons::Turn last{{TrayDie(1, false)}, true, false, 3};
    EXPECT_EQ(LessonName(TurnLessons::First(last, all4)), "store");
    EXPECT_EQ(LessonName(TurnLessons::First(last, [](Lesson l) { return l != Lesson::Store; })), "end turn");
    EXPECT_EQ(LessonName(TurnLessons::First(last, [](Lesson) { return false; })), "none");
}
