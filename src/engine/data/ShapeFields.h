// Readers of the value shapes that several data files share: points and sizes as [x, y] or
// [x, y, z], and colours as "#RRGGBB" or "#RRGGBBAA". An optional field left out keeps its default.
#pragma once

#include <string_view>

#include "engine/data/JsonNode.h"
#include "engine/math/Vec.h"

namespace engine {

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, Color& out);

void OptionalVec2(JsonNode::Fields& fields, std::string_view name, Vec2& out);
void OptionalVec3(JsonNode::Fields& fields, std::string_view name, Vec3& out);
// Three numbers, each above 0 (a size or a scale).
void OptionalSize(JsonNode::Fields& fields, std::string_view name, Vec3& out);
void OptionalColor(JsonNode::Fields& fields, std::string_view name, Color& out);

}  // namespace engine
