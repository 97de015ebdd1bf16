// The store slots of the puzzle panel (assets/scenes/DiceStore.json: a shelf of slots, each with
// its drop icon and a glow, built under the puzzle panel) wired to the battle's DiceStore.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class DiceStore;
}

namespace scenes {

class SceneAssets;

// Builds the shelf into "Canvas/PanelArea/PuzzlePanel", below the dice (a carried or parked die is
// drawn over it), and gives `store` one slot per entry of the file's "slots" list, in order. A
// broken layout leaves the store without the faulty slots; the faults are in `errors`.
void BuildDiceStore(engine::Scene& scene, const SceneAssets& assets, game::DiceStore& store,
                    std::vector<std::string>& errors);

}  // namespace scenes
