// Primitive shapes as data, for the battlefield's scenery and props: a list of
//   {"kind": "Box|Cylinder|Cone|Sphere|Plane", "color": "#RRGGBB", "size": [x, y, z],
//    "offset": [x, y, z], "rotation": [x, y, z], "segments": 8, "unlit": false}
// each added to the object as one Shape (sizes, offsets and turns in the object's space).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/JsonNode.h"

namespace scenes {

// Adds the shapes of the list to `object`; faults name the file and the path of each field.
bool AddShapes(const engine::JsonNode& list, engine::GameObject& object);

}  // namespace scenes
