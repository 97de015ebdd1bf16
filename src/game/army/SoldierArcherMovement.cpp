/*
 * Keeps the index of the patrol point a mounted archer is riding to, stepping up or down by the
 * side it started on.
 */
#include "game/army/SoldierArcherMovement.h"

namespace game {

// With 4 points, x = 3 starts at index 0 and x = -3 at index 3.
void SoldierArcherMovement::InitCurrentPathPointCounter(int pathPointCount) {
    isLocatedOnRight = transform().Position().x >= 0;
    currentPathPointCounter = isLocatedOnRight ? 0 : pathPointCount - 1;
}

void SoldierArcherMovement::SetCurrentPathPointCounter(int pathPointCount) {
    if (isLocatedOnRight) {
        ++currentPathPointCounter;
        if (currentPathPointCounter >= pathPointCount) currentPathPointCounter = 0;
    } else {
        --currentPathPointCounter;
        if (currentPathPointCounter < 0) currentPathPointCounter = pathPointCount - 1;
    }
}

// The side is read afresh from the unit's position after the base class has stopped it.
void SoldierArcherMovement::StopSoldier(int pathPointsCount) {
    CavalryMovement::StopSoldier();
    InitCurrentPathPointCounter(pathPointsCount);
}

}  // namespace game
