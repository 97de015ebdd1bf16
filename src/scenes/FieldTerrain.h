// A country's ground, worked out from its field (see FieldDressing.h) and the battle's lanes: the
// height and the colour of every point, and the ground mesh built from them once per battle.
//   height  level (0) over the lanes and up to the camera, so that nothing rises in front of the
//           fight or under a unit's feet; off the lanes the land rolls into hills, and beyond the
//           field's far end it rises to a ridge (the distant hills on the horizon)
//   colour  the country's ground colour with a fine grain, soft patches of the field's other
//           tones, the trodden ground under the army, the dirt road with its worn edges up the
//           middle, and the hills' own tint on the heights
// The mesh is a grid, fine over the part of the field the cameras look at (finest at the road)
// and coarse beyond, lit per face with the colours blended across each face (vertex colours).
#pragma once

#include <memory>

#include "engine/graphics/Mesh.h"
#include "engine/math/Vec.h"
#include "scenes/FieldDressing.h"
#include "scenes/FieldLanes.h"

namespace scenes {

class FieldTerrain {
public:
    // The ground reaches this far from the middle (x) and from kNearZ to kFarZ.
    static constexpr float kHalfWidth = 60, kNearZ = -28, kFarZ = 112;

    FieldTerrain(const FieldDressing::Field& field, engine::Color ground, const FieldLanes& lanes, int countryIndex);

    float HeightAt(engine::Vec2 at) const;
    engine::Color ColorAt(engine::Vec2 at) const;
    // 0 on the part of the field that stays level, rising to 1 a few units away from it.
    float Rise(engine::Vec2 at) const;

    std::shared_ptr<const engine::Mesh> BuildMesh() const;

private:
    float Noise(engine::Vec2 at, float size, int layer) const;

    const FieldDressing::Field& field_;
    engine::Color ground_;
    FieldLanes::Area level_, formation_;
    unsigned seed_;
};

}  // namespace scenes
