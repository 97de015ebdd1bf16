// Primitive shapes as data, for the battlefield's scenery and props: a list of
//   {"kind": "Box|Cylinder|Cone|Sphere|Plane", "color": "#RRGGBB", "size": [x, y, z],
//    "offset": [x, y, z], "rotation": [x, y, z], "segments": 8, "unlit": false}
// (sizes, offsets and turns in the object's space), baked once into one mesh drawn by one
// MeshRenderer on the object.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JsonNode.h"
#include "engine/graphics/Shape.h"

namespace scenes {

// Reads the shapes of the list into `shapes`; faults name the file and the path of each field.
bool ReadShapes(const engine::JsonNode& list, std::vector<engine::Shape>& shapes);
// Adds a MeshRenderer drawing the list's shapes to `object` (an empty mesh when the list has
// none); faults as ReadShapes.
bool AddShapes(const engine::JsonNode& list, engine::GameObject& object);

}  // namespace scenes
