/*
 * Turns JSON values into vectors, sizes and colours for data file readers. Each reader asks the
 * field set for a name, checks the value's shape, and writes the caller's variable only once the
 * whole value is accepted. A wrong value is reported through its node, and the default stays.
 */
#include "engine/data/ShapeFields.h"

#include <string>

#include "engine/data/FloatText.h"

namespace engine {
namespace {
// `n` numbers into `out`, or a fault saying what the value must be.
bool Numbers(const JsonNode& node, float* out, std::size_t n, std::string_view mustBe) {
    // The node must be present. `out` may be partly written when a later number fails, so callers
    // pass a scratch array.
    const nlohmann::json& v = *node.Value();
    bool ok = v.is_array() && v.size() == n;
    // Each within a float's range: a wider number cannot be converted.
    for (std::size_t i = 0; ok && i < n; ++i) ok = v[i].is_number() && NearestFloat(v[i].get<double>(), out[i]);
    return node.Expect(ok, mustBe);
}
}  // namespace

bool ParseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // Two digits per channel: "#FF8000" gives 255, 128, 0, and alpha keeps its preset 255. `out`
    // is untouched when a digit is invalid.
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned x = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[1 + i * 2 + k];
            x <<= 4;
            if (c >= '0' && c <= '9') x |= c - '0';
            else if (c >= 'a' && c <= 'f') x |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') x |= c - 'A' + 10;
            else return false;
        }
        v[i] = x;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

void OptionalVec2(JsonNode::Fields& f, std::string_view name, Vec2& out) {
    const JsonNode n = f.Optional(name);
    float v[2];
    if (n.IsPresent() && Numbers(n, v, 2, "two numbers [x, y]")) out = {v[0], v[1]};
}

void OptionalVec3(JsonNode::Fields& f, std::string_view name, Vec3& out) {
    const JsonNode n = f.Optional(name);
    float v[3];
    if (n.IsPresent() && Numbers(n, v, 3, "three numbers [x, y, z]")) out = {v[0], v[1], v[2]};
}

void OptionalSize(JsonNode::Fields& f, std::string_view name, Vec3& out) {
    // Starts from the default, so a field that is left out or already faulted by OptionalVec3 is
    // not faulted again, provided the default itself is above 0.
    Vec3 v = out;
    OptionalVec3(f, name, v);
    if (v.x > 0 && v.y > 0 && v.z > 0)
        out = v;
    else
        f.Optional(name).Fault("has a number of 0 or less, must be three numbers above 0");
}

void OptionalColor(JsonNode::Fields& f, std::string_view name, Color& out) {
    const JsonNode n = f.Optional(name);
    if (!n.IsPresent()) return;
    Color c;
    if (n.Expect(n.Value()->is_string() && ParseHexColor(n.Value()->get<std::string>(), c),
                 "a colour \"#RRGGBB\" or \"#RRGGBBAA\""))
        out = c;
}

}  // namespace engine
