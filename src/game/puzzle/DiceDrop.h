// What the puzzle's slots share when a die is let go over them: the drop test on the release frame
// (the finger's release over the slot's icon, among every interface element under it, the carried
// die included) and the taking of a die, which puts it on the slot, frees its tray position and
// clears the dragged die. The die's own release, 0.05 s later, then leaves it where it is.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game {

class Dice;
class DiceManager;

class DiceDrop {
public:
    // Released this frame over `icon`.
    static bool ReleasedOver(engine::Runtime& runtime, const engine::Image* icon);
    // Puts the die centred on `slot`, consumed (it can no longer be dragged), off the tray and
    // out of the store.
    static void Take(Dice& dice, engine::GameObject& slot, DiceManager& diceManager);
    // Shows `highlight` while a carried die would be taken.
    static void Highlight(const engine::Handle<engine::GameObject>& highlight, bool wouldTake);
};

}  // namespace game
