/*
 * Turns a JSON list of primitive shapes into shape records and, for callers that want it drawn,
 * into one mesh on an object. Faults are reported through the JSON nodes, and the result says
 * whether the list read well.
 */
#include "scenes/ShapeList.h"

#include "engine/data/ShapeFields.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"

namespace scenes {

bool ReadShapes(const engine::JsonNode& list, std::vector<engine::Shape>& shapes) {
    return list.Each([&](const engine::JsonNode& element) {
        // Added before it is read, so an element with faults still takes a place in the list with
        // its defaults.
        engine::Shape& shape = shapes.emplace_back();
        element.Object(shape, [](engine::JsonNode::Fields& f, engine::Shape& s) {
            f["kind"].Enum(s.kind);
            engine::OptionalColor(f, "color", s.color);
            engine::OptionalVec3(f, "size", s.size);
            engine::OptionalVec3(f, "offset", s.offset);
            engine::OptionalVec3(f, "rotation", s.rotation);
            f.Optional("segments").Int(s.segments, engine::NumberLimits::AtLeast(3));
            bool unlit = false;
            f.Optional("unlit").Bool(unlit);
            s.flatShading = !unlit;
        });
    });
}

bool AddShapes(const engine::JsonNode& list, engine::GameObject& object) {
    std::vector<engine::Shape> shapes;
    bool ok = ReadShapes(list, shapes);
    // The component is added even after faults, with whatever was read.
    object.AddComponent<engine::MeshRenderer>().mesh = engine::Mesh::FromShapes(shapes);
    return ok;
}

}  // namespace scenes
