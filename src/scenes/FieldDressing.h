// How each country's battlefield is dressed, as assets/scenes/Playfield.json describes it beside
// the country's ground and mountain colours: the kinds of scenery (prop kinds, shared by every
// country and coloured by each country's palette) and, per country, a "field":
//
//   "propKinds": {"Pine": [shape, ...], ...}
//       a shape is {"kind": "Box|Cylinder|Cone|Sphere|Plane", "color": "#RRGGBB" or a palette
//       role ("leaves"), "size", "offset", "rotation", "segments", "unlit"}, in the prop's own
//       space standing on the ground at its origin (y up)
//   "field": {
//     "haze":    "#RRGGBB"  the air over the field: the sky at the horizon and the distance's haze
//     "palette": {"leaves": "#RRGGBB", ...}  the colours of the roles the prop kinds name
//     "mute":    0.2   how far the scenery's colours are drawn towards the haze (it stays quieter
//                      than the units)
//     "jitter":  0.08  how much one prop's shade may differ from the next of its kind
//     "grain":   0.04  the ground's fine, speckled change of shade
//     "patches": [{"color": "#RRGGBB", "size": 6, "cover": 0.3}]  soft patches of other tones over
//                the ground colour: about `size` across, covering about `cover` of the field
//     "road":    {"color", "edge", "width": 3.2, "from": -7}  the dirt road the monsters come down,
//                worn at its edges; from `from` (z) up the middle of the field
//     "worn":    {"color", "amount": 0.3}  the ground trodden where the army stands
//     "hills":   {"color", "height": 2, "size": 10, "ridge": 8}  the lie of the land off the lanes
//                (the lanes stay level): rolling hills of about `size`, and a ridge rising to
//                `ridge` beyond the field's end; `color` tints the heights
//     "props":   [{"kind", "at": [x, z], "turn": 0, "scale": 1}  one prop, turned about its up axis
//                 {"kind", "count": 12, "area": [x0, z0, x1, z1], "scale": [0.8, 1.2]}  scattered]
//     "details": the same for the ground's small things (tufts, flowers, pebbles): low enough
//                (at most kDetailHeight at their largest) to lie on the lanes, never on the road
//   }
// Values keep to sane ranges, and every fault names the file and the path inside it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonNode.h"
#include "engine/graphics/Shape.h"
#include "engine/math/Vec.h"

namespace scenes {

struct FieldDressing {
    static constexpr float kDetailHeight = 0.6f;
    // Where scenery may be placed at all: x within this of the middle, z from kNearZ to kFarZ.
    static constexpr float kHalfWidth = 80, kNearZ = -40, kFarZ = 160;

    struct PropShape {
        engine::Shape shape;
        std::string role;  // a palette role, or empty for the shape's own colour
    };
    struct PropKind {
        std::string path;  // in the file, for faults
        std::vector<PropShape> shapes;
        // Worked out from its shapes: its reach over the ground from its origin and its top.
        float radius = 0;
        float height = 0;
    };
    // One prop placed, or a number of them scattered over an area.
    struct Group {
        std::string path;
        std::string kind;
        bool scattered = false;
        engine::Vec2 at;  // one prop: its place (x, z)
        float turn = 0;   // degrees about the up axis
        float scale = 1;
        int count = 1;                 // scattered: how many
        float area[4] = {0, 0, 0, 0};  // scattered: x0, z0, x1, z1
        engine::Vec2 scaleRange{1, 1};
    };
    struct Patch {
        engine::Color color;
        float size = 6;
        float cover = 0.3f;
    };
    struct Road {
        engine::Color color{0.72f, 0.6f, 0.4f, 1};
        engine::Color edge{0.6f, 0.5f, 0.33f, 1};
        float width = 3.2f;
        float from = -7;
    };
    struct Worn {
        engine::Color color{0.6f, 0.55f, 0.4f, 1};
        float amount = 0;
    };
    struct Hills {
        std::optional<engine::Color> color;
        float height = 0;
        float size = 10;
        float ridge = 0;
    };
    struct Field {
        std::string path;
        engine::Color haze{0.8f, 0.9f, 1, 1};
        std::map<std::string, engine::Color> palette;
        float mute = 0.2f;
        float jitter = 0.08f;
        float grain = 0.04f;
        std::vector<Patch> patches;
        std::optional<Road> road;
        Worn worn;
        Hills hills;
        std::vector<Group> props, details;
    };

    std::map<std::string, PropKind> kinds;

    // "propKinds" of the file (an optional field: a file without scenery has none).
    void ReadKinds(const engine::JsonNode& node);
    // A country's "field".
    static void ReadField(const engine::JsonNode& node, Field& out);
    // The colour a shape of a kind takes in a field (its role's colour from the palette, drawn
    // towards the haze by the field's mute); a role the palette lacks keeps the shape's colour.
    static engine::Color ShapeColor(const PropShape& shape, const Field& field);
};

}  // namespace scenes
