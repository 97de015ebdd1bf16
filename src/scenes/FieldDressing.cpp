// Reading the countries' field dressing (see FieldDressing.h).
#include "scenes/FieldDressing.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FloatText.h"
#include "engine/data/ShapeFields.h"
#include "engine/math/Quat.h"

namespace scenes {
namespace {
using engine::JsonNode;
using engine::NumberLimits;
using Fields = JsonNode::Fields;

// Each of these caps is tested after its list or map has been read in full: going over one adds a
// fault, but the entries over the cap are kept.
constexpr std::size_t kMostKinds = 64, kMostShapes = 24, kMostPatches = 8, kMostGroups = 64;
const NumberLimits kShare = NumberLimits::Between(0, 1);
const NumberLimits kPlaceX = NumberLimits::Between(-FieldDressing::kHalfWidth, FieldDressing::kHalfWidth);
const NumberLimits kPlaceZ = NumberLimits::Between(FieldDressing::kNearZ, FieldDressing::kFarZ);
const NumberLimits kScale = NumberLimits::Between(0.2, 5);

// `n` numbers of a list into `out`, each within its limits.
bool Numbers(const JsonNode& node, float* out, std::size_t n, const NumberLimits* limits, std::string_view mustBe) {
    // The length is tested before the loop so that Element(i) is asked only for entries that
    // exist. `limits` must hold at least `n` entries too.
    if (!node.Expect(node.Value() && node.Value()->is_array() && node.Value()->size() == n, mustBe)) return false;
    bool ok = true;
    // Float stands before `&& ok` so that each number is read and can report its own fault; the
    // other way round, the first bad number would hide the ones after it.
    for (std::size_t i = 0; i < n; ++i) ok = node.Element(i).Float(out[i], limits[i]) && ok;
    return ok;
}

void ReadShape(const JsonNode& n, FieldDressing::PropShape& out) {
    n.Object(out, [](Fields& f, FieldDressing::PropShape& p) {
        engine::Shape& s = p.shape;
        f["kind"].Enum(s.kind);
        // A leading '#' decides which way the text is taken: "#2E6B34" is parsed into the shape's
        // own colour, while "leaves" is kept as a role. The role stays empty for a literal colour,
        // which is how ShapeColor tells the two apart. Whether the palette knows the role can't be
        // settled here, as each country has its own; FieldDressingCheck does that.
        const JsonNode color = f.Optional("color");
        if (color.IsPresent() && color.Expect(color.Value()->is_string(), "a colour \"#RRGGBB\" or a palette role")) {
            const std::string text = color.Value()->get<std::string>();
            if (!text.empty() && text[0] == '#') {
                if (!engine::ParseHexColor(text, s.color))
                    color.Fault("is \"" + text + "\", not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            } else if (text.empty()) {
                color.Fault("is empty, must be a colour \"#RRGGBB\" or a palette role");
            } else {
                p.role = text;
            }
        }
        const NumberLimits size = NumberLimits::Between(0.01, 40), offset = NumberLimits::Between(-40, 40);
        const NumberLimits sizes[3] = {size, size, size}, offsets[3] = {offset, offset, offset}, turns[3] = {};
        // Shared scratch space for the three vectors below. It is copied into the shape only when
        // Numbers returns true, so a missing or faulty vector leaves the shape's own default in
        // place.
        float v[3];
        if (const JsonNode n = f.Optional("size"); n.IsPresent() && Numbers(n, v, 3, sizes, "three sizes [x, y, z]"))
            s.size = {v[0], v[1], v[2]};
        if (const JsonNode n = f.Optional("offset");
            n.IsPresent() && Numbers(n, v, 3, offsets, "three numbers [x, y, z]"))
            s.offset = {v[0], v[1], v[2]};
        if (const JsonNode n = f.Optional("rotation");
            n.IsPresent() && Numbers(n, v, 3, turns, "three angles [x, y, z]"))
            s.rotation = {v[0], v[1], v[2]};
        f.Optional("segments").Int(s.segments, NumberLimits::Between(3, 12));
        bool unlit = false;
        f.Optional("unlit").Bool(unlit);
        // The file's switch is the inverse of the shape's: a shape that leaves "unlit" out gets
        // flat shading.
        s.flatShading = !unlit;
    });
}

// A kind's reach over the ground and its top: from the corners of its shapes' boxes, or for the
// round kinds from points around their rims.
void Measure(FieldDressing::PropKind& kind) {
    // Both start from 0, the prop's origin on the ground, so a shape wholly below the ground adds
    // nothing to the height.
    kind.radius = kind.height = 0;
    for (const FieldDressing::PropShape& p : kind.shapes) {
        const engine::Shape& s = p.shape;
        const engine::Quat turn = engine::Quat::Euler(s.rotation);
        auto reach = [&](engine::Vec3 local) {
            // The unit shape is scaled, then turned, then moved, and the reach is taken from the
            // prop's origin, not the shape's middle. An unturned box of size [2, 1, 4] at offset
            // [0, 0.5, 0] has corners at x ±1 and z ±2, so its radius is the root of 5, about
            // 2.24, and its height 0.5 + 0.5 = 1.
            const engine::Vec3 at = turn * local.Scaled(s.size) + s.offset;
            kind.radius = std::max(kind.radius, std::sqrt(at.x * at.x + at.z * at.z));
            kind.height = std::max(kind.height, at.y);
        };
        const bool round = s.kind == engine::Shape::Kind::Cylinder || s.kind == engine::Shape::Kind::Cone ||
                           s.kind == engine::Shape::Kind::Sphere;
        if (!round) {
            // The three low bits of c pick the sign of x, y and z, so 0 to 7 visit the eight
            // corners once each. A Plane takes this way too and is measured as a full box.
            for (int c = 0; c < 8; ++c) reach({c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f});
            continue;
        }
        constexpr int kRim = 16;
        // The three round kinds share the points of one unit cylinder: 16 around the rim at the
        // bottom, middle and top. A cone is thus measured as wide at its tip as at its base, which
        // can only make its reach larger.
        for (int i = 0; i < kRim; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kRim;
            for (float y : {-0.5f, 0.0f, 0.5f}) reach({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
        }
        reach({0, 0.5f, 0});
    }
}

// The text is parsed into a local first, so a missing or malformed colour leaves `out` as it was,
// usually at its struct's default.
void ReadFieldColor(const JsonNode& n, engine::Color& out) {
    engine::Color c;
    if (n.Expect(n.Value() && n.Value()->is_string() && engine::ParseHexColor(n.Value()->get<std::string>(), c),
                 "a colour \"#RRGGBB\" or \"#RRGGBBAA\""))
        out = c;
}

// The keys decide the form: "at" makes one prop and "area" a scattered group, and exactly one of
// them must be given. `detail` changes nothing but the highest "count" allowed.
void ReadGroup(const JsonNode& n, FieldDressing::Group& out, bool detail) {
    // Kept because FieldDressingCheck names this path in its faults, long after the node has been
    // read.
    out.path = n.Path();
    n.Object(out, [detail](Fields& f, FieldDressing::Group& g) {
        f["kind"].Text(g.kind, JsonNode::TextRule::NonEmpty);
        const JsonNode at = f.Optional("at"), area = f.Optional("area");
        if (at.IsPresent() == area.IsPresent()) {
            for (const char* other : {"turn", "scale", "count"}) f.Optional(other);  // one fault is enough
            // With both given the fault goes to "area", with neither to "at". The group is then
            // left unplaced, as there is no telling which form was meant.
            f.Optional(at.IsPresent() ? "area" : "at")
                .Fault(at.IsPresent()
                           ? "is given with \"at\": a group is one prop at a place or props scattered over an area"
                           : "is missing: a group needs a place \"at\": [x, z] or an \"area\": [x0, z0, x1, z1]");
            return;
        }
        // The limits alternate x, z, x, z, so the first two serve "at" and all four serve "area".
        const NumberLimits place[4] = {kPlaceX, kPlaceZ, kPlaceX, kPlaceZ};
        if (at.IsPresent()) {
            float v[2];
            if (Numbers(at, v, 2, place, "a place [x, z]")) g.at = {v[0], v[1]};
            f.Optional("turn").Float(g.turn, NumberLimits::Between(-360, 360));
            f.Optional("scale").Float(g.scale, kScale);
            return;
        }
        g.scattered = true;
        // The corners are compared only once all four numbers have been read within their limits.
        // Equal corners are refused too: [0, 5, 0, 9] has no width in x.
        if (Numbers(area, g.area, 4, place, "an area [x0, z0, x1, z1]") &&
            (g.area[0] >= g.area[2] || g.area[1] >= g.area[3]))
            area.Fault("runs from [" + engine::FloatText(g.area[0]) + ", " + engine::FloatText(g.area[1]) + "] to [" +
                       engine::FloatText(g.area[2]) + ", " + engine::FloatText(g.area[3]) +
                       "]: its far corner must lie beyond its near one in x and in z");
        f["count"].Int(g.count, NumberLimits::Between(1, detail ? 1000 : 400));
        const JsonNode scale = f.Optional("scale");
        // A single number becomes a range with equal ends: 1.5 gives {1.5, 1.5}. Later code can
        // then take scaleRange.y as the largest scale of any scattered group.
        if (scale.IsPresent() && scale.Value()->is_number()) {
            float s = 1;
            if (scale.Float(s, kScale)) g.scaleRange = {s, s};
        } else if (scale.IsPresent()) {
            const NumberLimits scales[2] = {kScale, kScale};
            float v[2];
            if (Numbers(scale, v, 2, scales, "a scale, or the least and the most [min, max]")) {
                if (v[0] > v[1])
                    scale.Fault("has its least above its most");
                else
                    g.scaleRange = {v[0], v[1]};
            }
        }
    });
}

// The cap counts groups, not the props they scatter; the number of props is bounded by each
// group's "count" and by the totals in FieldDressingCheck.
void ReadGroups(const JsonNode& n, std::vector<FieldDressing::Group>& out, bool detail) {
    n.List(out, [detail](const JsonNode& e, FieldDressing::Group& g) { ReadGroup(e, g, detail); });
    if (out.size() > kMostGroups)
        n.Fault("has " + std::to_string(out.size()) + " groups, at most " + std::to_string(kMostGroups));
}
}  // namespace

void FieldDressing::ReadKinds(const JsonNode& node) {
    node.Members([&](const std::string& name, const JsonNode& value) {
        // Indexing creates the entry before its shapes are read, so a kind with faulty shapes is
        // still known by name and the groups using it are not reported as well.
        PropKind& kind = kinds[name];
        kind.path = value.Path();
        value.List(kind.shapes, ReadShape, 1);
        if (kind.shapes.size() > kMostShapes)
            value.Fault("has " + std::to_string(kind.shapes.size()) + " shapes, at most " +
                        std::to_string(kMostShapes));
        // Must follow the reading of the shapes: radius and height are worked out from them, and
        // FieldDressingCheck relies on both to keep props off the lanes.
        Measure(kind);
    });
    if (kinds.size() > kMostKinds)
        node.Fault("has " + std::to_string(kinds.size()) + " kinds, at most " + std::to_string(kMostKinds));
}

void FieldDressing::ReadField(const JsonNode& node, Field& out) {
    out.path = node.Path();
    node.Object(out, [](Fields& f, Field& d) {
        ReadFieldColor(f["haze"], d.haze);
        // The role's entry is made before its colour is parsed, so a role with a malformed colour
        // still counts as present and is not reported a second time as missing from the palette.
        f.Optional("palette").Members(
            [&](const std::string& role, const JsonNode& value) { ReadFieldColor(value, d.palette[role]); });
        f.Optional("mute").Float(d.mute, kShare);
        f.Optional("jitter").Float(d.jitter, NumberLimits::Between(0, 0.5));
        f.Optional("grain").Float(d.grain, NumberLimits::Between(0, 0.3));
        f.Optional("patches").List(d.patches, [](const JsonNode& e, Patch& p) {
            e.Object(p, [](Fields& pf, Patch& p) {
                ReadFieldColor(pf["color"], p.color);
                pf.Optional("size").Float(p.size, NumberLimits::Between(1, 60));
                pf.Optional("cover").Float(p.cover, kShare);
            });
        });
        if (d.patches.size() > kMostPatches)
            f.Optional("patches").Fault("has " + std::to_string(d.patches.size()) + " patches, at most " +
                                        std::to_string(kMostPatches));
        if (const JsonNode road = f.Optional("road"); road.IsPresent()) {
            // Read into a local: clang cannot build a nested struct with member defaults in place.
            Road read;
            road.Object(read, [](Fields& rf, Road& r) {
                ReadFieldColor(rf["color"], r.color);
                ReadFieldColor(rf["edge"], r.edge);
                rf.Optional("width").Float(r.width, NumberLimits::Between(0.5, 10));
                rf.Optional("from").Float(r.from, kPlaceZ);
            });
            // Setting the optional is what gives the field a road; without "road" it stays empty
            // and FieldTerrain draws none.
            d.road = read;
        }
        f.Optional("worn").Object(d.worn, [](Fields& wf, Worn& w) {
            ReadFieldColor(wf["color"], w.color);
            wf["amount"].Float(w.amount, kShare);
        });
        f.Optional("hills").Object(d.hills, [](Fields& hf, Hills& h) {
            // The colour is created only when the file gives one. An empty optional means the
            // heights keep the ground's own tones, so it must not be filled with a default.
            if (const JsonNode c = hf.Optional("color"); c.IsPresent()) ReadFieldColor(c, h.color.emplace());
            hf.Optional("height").Float(h.height, NumberLimits::Between(0, 20));
            hf.Optional("size").Float(h.size, NumberLimits::Between(2, 60));
            hf.Optional("ridge").Float(h.ridge, NumberLimits::Between(0, 40));
        });
        ReadGroups(f.Optional("props"), d.props, false);
        ReadGroups(f.Optional("details"), d.details, true);
    });
}

engine::Color FieldDressing::ShapeColor(const PropShape& shape, const Field& field) {
    engine::Color c = shape.shape.color;
    // A shape with a role had no colour read from the file, so a role missing from the palette
    // falls back to the colour engine::Shape starts with.
    if (!shape.role.empty())
        if (auto it = field.palette.find(shape.role); it != field.palette.end()) c = it->second;
    // At mute 0 the colour stays as it is and at 1 it becomes the haze. With mute 0.2, a red of
    // 0.5 under a haze red of 0.8 becomes 0.5 + 0.2 * 0.3 = 0.56. Alpha is left out of the blend.
    const float m = std::clamp(field.mute, 0.0f, 1.0f);
    return {engine::Lerp(c.r, field.haze.r, m), engine::Lerp(c.g, field.haze.g, m), engine::Lerp(c.b, field.haze.b, m),
            c.a};
}

}  // namespace scenes
