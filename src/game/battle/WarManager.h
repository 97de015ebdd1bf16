// The battle's outcome: OnVictory when the last wave is beaten (the soldiers celebrate),
// OnDefeated when the King falls (the enemies celebrate), and the two flags that remember them.
// (The end panel that follows is the interface manager's.)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class WarManager : public engine::ComponentOf<WarManager> {
public:
    engine::Event<> OnVictory;
    engine::Event<> OnDefeated;
    bool isWon = false;
    bool isDefeated = false;

    void Invoke_OnVictory() { OnVictory.Raise(); }
    void Invoke_OnDefeated() { OnDefeated.Raise(); }
    void SetIsWon(bool won) { isWon = won; }
    void SetIsDefeated(bool defeated) { isDefeated = defeated; }
    bool IsWon() const { return isWon; }
    bool IsDefeated() const { return isDefeated; }
};

}  // namespace game
