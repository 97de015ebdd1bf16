// A low-poly solid drawn in the world with flat shading: a primitive kind, its colour and size,
// placed at an offset (and turned) in its object's space. An object may carry several shapes, as a
// soldier is a body, a head and a weapon. Primitives are centred on their offset and fill a box of
// `size`; round kinds stand on the y axis; a plane lies flat, facing up.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Vec.h"

namespace engine {

class Shape : public ComponentOf<Shape> {
public:
    enum class Kind { Box, Cylinder, Cone, Sphere, Plane };

    Kind kind = Kind::Box;
    Color color{0.8f, 0.8f, 0.8f, 1};
    Vec3 size{1, 1, 1};
    Vec3 offset{};
    Vec3 rotation{};          // Euler degrees in the object's space
    int segments = 8;         // sides of the round kinds (3 or more)
    bool flatShading = true;  // false: drawn in its plain colour, unlit (glows, effects)
    bool visible = true;
};

}  // namespace engine

// Data files name a shape's kind by these names.
template <>
struct engine::EnumNames<engine::Shape::Kind> {
    static constexpr std::string_view typeName = "shape kind";
    static constexpr std::array<std::string_view, 5> names = {"Box", "Cylinder", "Cone", "Sphere", "Plane"};
};
