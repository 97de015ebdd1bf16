// Where a country's scenery goes: its field's groups worked out into props, each with its place on
// the ground, its turn, its size and its shade. A group of one prop is placed as written; a
// scattered group's props are placed over its area by a fixed sequence of the country and the
// group (so a country's field looks the same in every battle and on every device, and the game's
// own random numbers are left untouched), keeping apart from the group's earlier props where room
// allows. Details (the ground's small things) also keep off the road and the King's spot.
#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "scenes/FieldDressing.h"
#include "scenes/FieldLanes.h"

namespace scenes {

struct PlacedProp {
    const FieldDressing::PropKind* kind = nullptr;
    engine::Vec2 at;  // x, z
    float turn = 0;   // degrees about the up axis
    float scale = 1;
    float shade = 1;  // its colours times this
    bool detail = false;
};

class SceneryLayout {
public:
    // The props and then the details of `field` (groups whose kind is unknown are left out).
    static std::vector<PlacedProp> Place(const FieldDressing& dressing, const FieldDressing::Field& field,
                                         const FieldLanes& lanes, int countryIndex);
    // Whether a point of the ground lies on the field's road.
    static bool OnRoad(const FieldDressing::Field& field, engine::Vec2 at, float margin = 0);
};

}  // namespace scenes
