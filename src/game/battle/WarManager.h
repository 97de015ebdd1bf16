// The battle's outcome: OnVictory when the last wave is beaten, OnDefeated when the King falls.
// (The end of a battle is built with the battle loop; the events are here for the units to hear.)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class WarManager : public engine::ComponentOf<WarManager> {
public:
    engine::Event<> OnVictory;
    engine::Event<> OnDefeated;
};

}  // namespace game
