// Reading sprite recipes from their JSON files (see SpriteLibrary.h).
#include "engine/graphics/SpriteLibrary.h"

#include <cmath>
#include <functional>

#include "engine/scene/Layout.h"

namespace engine {
namespace {

// Sprites are drawn in the unit square: a number beyond this is a mistake (and would not fit a
// float or a seed).
constexpr double kMaxMagnitude = 1e6;
// How deep sprites may include one another, and how many parts one may have with its includes.
constexpr int kMaxIncludeDepth = 16;
constexpr std::size_t kMaxParts = 4096;

// The type test comes first because get<double> throws on a non-number. The bound keeps the later
// casts to float, int and uint32 in range.
bool Fits(const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kMaxMagnitude; }

// Reads one part and collects its faults. A bad value is reported and replaced by its default so
// that reading can go on, which lets one pass report several faults of a part; ok then stays false
// and the part is dropped.
struct PartReader {
    std::string where;
    std::vector<std::string>& errors;
    bool ok = true;

    void Fault(const std::string& what) {
        errors.push_back(where + ": " + what);
        ok = false;
    }
    // A missing key is no fault and yields def; a present key with a wrong value yields def too,
    // but marks the part faulty.
    float Num(const nlohmann::json& j, const char* key, float def) {
        if (!j.contains(key)) return def;
        if (!Fits(j[key])) {
            Fault(std::string(key) + ": must be a number from -1000000 to 1000000");
            return def;
        }
        return static_cast<float>(j[key].get<double>());
    }
    bool IsPair(const nlohmann::json& v) { return v.is_array() && v.size() == 2 && Fits(v[0]) && Fits(v[1]); }
    Vec2 Pair(const nlohmann::json& j, const char* key, Vec2 def) {
        if (!j.contains(key)) return def;
        if (!IsPair(j[key])) {
            Fault(std::string(key) + ": must be two numbers [x, y]");
            return def;
        }
        return {static_cast<float>(j[key][0].get<double>()), static_cast<float>(j[key][1].get<double>())};
    }
    // The key must exist, as indexing a const json by a missing one is undefined; Read checks with
    // contains first. One bad point empties the whole list.
    std::vector<Vec2> Points(const nlohmann::json& j, const char* key, size_t atLeast) {
        std::vector<Vec2> out;
        const nlohmann::json& v = j[key];
        if (!v.is_array() || v.size() < atLeast) {
            Fault(std::string(key) + ": must be a list of at least " + std::to_string(atLeast) + " points [x, y]");
            return out;
        }
        for (const nlohmann::json& p : v) {
            if (!IsPair(p)) {
                Fault(std::string(key) + ": every point must be two numbers [x, y]");
                return {};
            }
            out.push_back({static_cast<float>(p[0].get<double>()), static_cast<float>(p[1].get<double>())});
        }
        return out;
    }
    Color Col(const nlohmann::json& j, const char* key, Color def) {
        if (!j.contains(key)) return def;
        Color c;
        if (!j[key].is_string() || !Layout::ParseColor(j[key].get<std::string>(), c)) {
            Fault(std::string(key) + ": must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return def;
        }
        return c;
    }

    // The first matching key picks the kind, so a part with both rect and line is a rect. Keys the
    // chosen kind does not use are ignored without a fault.
    bool Read(const nlohmann::json& j, SpritePart& p) {
        if (!j.is_object()) {
            Fault("must be an object");
            return false;
        }
        if (j.contains("rect")) {
            p.kind = SpritePart::Kind::Rect;
            const nlohmann::json& r = j["rect"];
            if (!r.is_array() || r.size() != 4 || !Fits(r[0]) || !Fits(r[1]) || !Fits(r[2]) || !Fits(r[3])) {
                Fault("rect: must be four numbers [x, y, width, height]");
                return false;
            }
            auto at = [&](int i) { return static_cast<float>(r[i].get<double>()); };
            p.area = {at(0), at(1), at(2), at(3)};
        } else if (j.contains("circle") || j.contains("ring")) {
            bool ring = j.contains("ring");
            p.kind = ring ? SpritePart::Kind::Ring : SpritePart::Kind::Circle;
            p.center = Pair(j, ring ? "ring" : "circle", p.center);
            p.radii.x = p.radii.y = Num(j, "radius", 0.5f);
            p.width = Num(j, "width", 0.05f);
        } else if (j.contains("ellipse") || j.contains("blob")) {
            bool blob = j.contains("blob");
            p.kind = blob ? SpritePart::Kind::Blob : SpritePart::Kind::Ellipse;
            p.center = Pair(j, blob ? "blob" : "ellipse", p.center);
            p.radii = Pair(j, "radii", p.radii);
            const float seed = Num(j, "seed", 1);
            // Negative values are stopped before the cast, as converting -1 from float to unsigned
            // is undefined; a fraction is cut off, so 4.7 gives seed 4.
            if (seed < 0) Fault("seed: must be 0 or more");
            else p.seed = static_cast<std::uint32_t>(seed);
            p.wobble = Num(j, "wobble", p.wobble);
            p.segments = static_cast<int>(Num(j, "segments", static_cast<float>(p.segments)));
            // Tested after the cut to an int: 3.9 passes as 3, 2.9 fails as 2.
            if (p.segments < 3 || p.segments > 256) Fault("segments: must be from 3 to 256");
        } else if (j.contains("polygon")) {
            p.kind = SpritePart::Kind::Polygon;
            p.points = Points(j, "polygon", 3);
        } else if (j.contains("line")) {
            p.kind = SpritePart::Kind::Line;
            p.points = Points(j, "line", 2);
            p.width = Num(j, "width", 0.02f);
            if (j.contains("closed")) {
                if (!j["closed"].is_boolean()) Fault("closed: must be true or false");
                else p.closed = j["closed"].get<bool>();
            }
        } else {
            Fault("needs one of rect, circle, ring, ellipse, blob, polygon, line or include");
            return false;
        }
        if (p.kind == SpritePart::Kind::Rect) p.radius = Num(j, "radius", 0);  // circles and rings read it above
        p.border = Num(j, "border", 0);
        p.color = Col(j, "color", p.color);
        // Must follow color: without a top the part takes its own colour there and shows no
        // gradient; read earlier, it would fall back to the default white.
        p.top = Col(j, "top", p.color);
        p.borderColor = Col(j, "borderColor", p.borderColor);
        return ok;
    }
};
}  // namespace

bool SpriteLibrary::LoadFile(const std::string& path, std::vector<std::string>& errors) {
    nlohmann::json j;
    std::string error;
    if (!Layout::LoadFile(path, j, error)) {
        errors.push_back(error);
        return false;
    }
    return Load(j, path, errors);
}

// Builds each sprite of the file depth first, so that an included sprite is finished before its
// parts are copied. Faults do not undo the load: good sprites and the good parts of faulty ones
// are stored even when this returns false. A name already in the library is replaced.
bool SpriteLibrary::Load(const nlohmann::json& j, const std::string& where, std::vector<std::string>& errors) {
    // Lets the result ignore faults that earlier files left in errors.
    size_t before = errors.size();
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        errors.push_back(where + ": sprites: must be an object of sprite names to lists of parts");
        return false;
    }
    const nlohmann::json& all = j["sprites"];
    std::map<std::string, int> state;  // 1: being built, 2: built
    // Builds one sprite, first building the sprites it includes (a loop of includes is a fault).
    int depth = 0;
    std::function<void(const std::string&)> build = [&](const std::string& name) {
        state[name] = 1;
        ++depth;
        const nlohmann::json& partsJson = all[name];
        SpriteRecipe recipe;
        if (!partsJson.is_array()) errors.push_back(where + ": " + name + ": must be a list of parts");
        for (size_t i = 0; partsJson.is_array() && i < partsJson.size(); ++i) {
            const nlohmann::json& pj = partsJson[i];
            std::string at = where + ": " + name + "[" + std::to_string(i) + "]";
            if (pj.is_object() && pj.contains("include")) {
                std::string other = pj["include"].is_string() ? pj["include"].get<std::string>() : "";
                // An include may name a sprite of this file or one loaded before; the file's own
                // is preferred, because it is built and stored before Find below runs.
                if (!all.contains(other) && !Find(other)) {
                    errors.push_back(at + ": include: \"" + other + "\" is no sprite");
                    continue;
                }
                if (all.contains(other)) {
                    // State 1 means other is still on the build stack, so it includes itself,
                    // directly or through others; building it would recurse without end.
                    if (state[other] == 1) {
                        errors.push_back(at + ": include: \"" + other + "\" includes this sprite again");
                        continue;
                    }
                    if (state[other] == 0) {
                        // depth counts the sprites under construction, this one included, so a
                        // chain of 16 builds and the 17th is refused. Only the include is dropped:
                        // other keeps state 0 and is built on its own later.
                        if (depth >= kMaxIncludeDepth) {
                            errors.push_back(at + ": include: \"" + other + "\" would nest includes more than " +
                                             std::to_string(kMaxIncludeDepth) + " sprites deep");
                            continue;
                        }
                        build(other);
                    }
                }
                const SpriteRecipe* r = Find(other);
                // Checked before copying, as includes multiply: in a chain of 16 sprites that each
                // include the next twice, one part would become 2^15 = 32768. Exactly 4096 still
                // passes.
                if (r && recipe.parts.size() + r->parts.size() > kMaxParts) {
                    errors.push_back(at + ": include: \"" + other + "\" would give this sprite more than " +
                                     std::to_string(kMaxParts) + " parts");
                    continue;
                }
                if (r) recipe.parts.insert(recipe.parts.end(), r->parts.begin(), r->parts.end());
                continue;
            }
            PartReader reader{at, errors};
            SpritePart part;
            if (reader.Read(pj, part)) recipe.parts.push_back(std::move(part));
        }
        // Stored even with parts left out, or empty when the value was no list, so including it
        // still finds a recipe.
        sprites_[name] = std::move(recipe);
        state[name] = 2;
        --depth;
    };
    for (auto it = all.begin(); it != all.end(); ++it)
        if (state[it.key()] == 0) build(it.key());
    return errors.size() == before;
}

// The pointer aims into the map: adding other names keeps it valid, while loading the same name
// again changes the recipe behind it.
const SpriteRecipe* SpriteLibrary::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine
