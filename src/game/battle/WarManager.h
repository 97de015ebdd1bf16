// The battle's outcome: OnVictory when the last wave is beaten (the soldiers celebrate),
// OnDefeated when the King falls (the enemies celebrate), and the two flags that remember them.
// (The end panel that follows is the interface manager's.)
//
// The outcome is decided once, by whichever comes first: the King's fall (lost) or the fall of the
// last monster of the last wave (won). Whatever happens after it - a kill by an arrow still in the
// air, a blow on the King while the army celebrates - changes neither the outcome nor what the
// battle stores or shows for it: the one that decides asks Decide, every later end asks IsDecided.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class WarManager : public engine::ComponentOf<WarManager> {
public:
    enum class Outcome { Undecided, Won, Lost };

    engine::Event<> OnVictory;
    engine::Event<> OnDefeated;
    bool isWon = false;
    bool isDefeated = false;
    Outcome outcome = Outcome::Undecided;

    void Invoke_OnVictory() { OnVictory.Raise(); }
    void Invoke_OnDefeated() { OnDefeated.Raise(); }
    void SetIsWon(bool won) { isWon = won; }
    void SetIsDefeated(bool defeated) { isDefeated = defeated; }
    bool IsWon() const { return isWon; }
    bool IsDefeated() const { return isDefeated; }

    // Decides the battle as `decided` unless it is decided already; true when this call decided it.
    bool Decide(Outcome decided) {
        if (IsDecided() || decided == Outcome::Undecided) return false;
        outcome = decided;
        return true;
    }
    bool IsDecided() const { return outcome != Outcome::Undecided; }
};

}  // namespace game
