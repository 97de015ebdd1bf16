#include "scenes/ShapeList.h"

#include <array>
#include <string>

#include "engine/data/ShapeFields.h"
#include "engine/graphics/Shape.h"

namespace scenes {
namespace {
constexpr std::array<const char*, 5> kKinds = {"Box", "Cylinder", "Cone", "Sphere", "Plane"};
}

bool AddShapes(const engine::JsonNode& list, engine::GameObject& object) {
    return list.Each([&](const engine::JsonNode& element) {
        auto& shape = object.AddComponent<engine::Shape>();
        element.Object(shape, [](engine::JsonNode::Fields& f, engine::Shape& s) {
            std::string kind;
            const engine::JsonNode k = f["kind"];
            if (k.Text(kind)) {
                bool known = false;
                for (size_t i = 0; i < kKinds.size(); ++i)
                    if (kind == kKinds[i]) {
                        s.kind = static_cast<engine::Shape::Kind>(i);
                        known = true;
                    }
                if (!known) k.Fault("\"" + kind + "\" is not Box, Cylinder, Cone, Sphere or Plane");
            }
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
