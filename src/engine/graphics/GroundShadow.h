// A soft dark blob on the ground (the plane y = 0) under its object: where the sun's light through
// a point `height` above the object's origin meets the ground, so that every shadow of a frame
// falls the same way as the light that shades the models. The blob is an ellipse of `size` along
// the object's own x and z axes laid flat (it turns and scales with the object); the renderer
// draws all of a frame's blobs in one batch over the ground, fading each out as its object rises
// (a projectile high in its arc) or sinks below the ground (a unit rising out of it). Nothing is
// drawn while it is hidden or disabled, or its object is inactive in the hierarchy.
//
//   auto& shadow = unit.AddComponent<engine::GroundShadow>();
//   shadow.size = {1.0f, 0.8f};
//   shadow.height = 0.9f;
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class GroundShadow : public ComponentOf<GroundShadow> {
public:
    Vec2 size{1, 1};      // the blob's width (object x) and length (object z), in object units
    float height = 0.5f;  // above the object's origin, in object units: the point whose shadow it is
    float opacity = 1;    // times the look's shadow colour
    bool visible = true;
};

}  // namespace engine
