#include "scenes/ShapeList.h"

#include "engine/data/ShapeFields.h"
#include "engine/graphics/Shape.h"

namespace scenes {

bool AddShapes(const engine::JsonNode& list, engine::GameObject& object) {
    return list.Each([&](const engine::JsonNode& element) {
        auto& shape = object.AddComponent<engine::Shape>();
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

}  // namespace scenes
