// A unit's footprint on the formation (1 or 2 columns across, 1 or 2 rows deep) and the spawn
// points it holds once recruited. Configured on every unit template.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class SoldierLocator : public engine::ComponentOf<SoldierLocator> {
public:
    int priorityIndex = 0;  // configured; nothing reads it
    float width = 1;        // columns across: 1 or 2
    float length = 1;       // rows in depth: 1 or 2
    float originOffset_z = 0;  // added to the anchor point's z for units longer than one row
    std::vector<int> spawnPointIndices;

    float GetWidth() const { return width; }
    float GetLength() const { return length; }
    float GetOriginOffset_z() const { return originOffset_z; }
    const std::vector<int>& GetSpawnPointIndices() const { return spawnPointIndices; }
    void InitSpawnPointIndices() { spawnPointIndices = {}; }
    void AddToSpawnPointIndices(int index) { spawnPointIndices.push_back(index); }
};

}  // namespace game
