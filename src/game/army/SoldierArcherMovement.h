// The mounted archer's movement: a patrol along the army's patrol points. An archer whose home is
// at x >= 0 rides them in ascending order from the first, one on the left in descending order from
// the last, wrapping round.
#pragma once

#include "game/army/CavalryMovement.h"

namespace game {

class SoldierArcherMovement : public engine::ComponentOf<SoldierArcherMovement, CavalryMovement> {
public:
    bool isLocatedOnRight = true;
    int currentPathPointCounter = 0;

    int GetCurrentPathPointCounter() const { return currentPathPointCounter; }
    void InitCurrentPathPointCounter(int pathPointCount);
    // The next point in the unit's patrol direction.
    void SetCurrentPathPointCounter(int pathPointCount);
    // Ends a ride and starts the next patrol from its first point again.
    void StopSoldier(int pathPointsCount);
};

}  // namespace game
