// Sprites drawn in code. An image's sprite name picks a recipe of simple vector parts laid out in
// the unit square of the image's rectangle (x to the right, y up): rectangles (with rounded corners,
// borders and a top-to-bottom gradient), circles, rings, ellipses, polygons, organic blobs and thick
// lines. Recipes are data (assets/sprites/*.json, format below); the renderer tessellates each once.
// A part's colours are multiplied by the image's colour, so white parts take the image's tint.
//
//   {"sprites": {
//      "Coin": [
//        {"circle": [0.5, 0.5], "radius": 0.48, "color": "#F2B233", "border": 0.06, "borderColor": "#B07A12"},
//        {"rect": [0.1, 0.1, 0.8, 0.3], "radius": 0.1, "color": "#FFFFFF", "top": "#DDDDDD"},
//        {"ring": [0.5, 0.5], "radius": 0.3, "width": 0.05, "color": "#FFFFFF80"},
//        {"ellipse": [0.5, 0.5], "radii": [0.4, 0.2], "color": "#..."},
//        {"polygon": [[0.1, 0.1], [0.9, 0.1], [0.5, 0.9]], "color": "#..."},
//        {"blob": [0.5, 0.5], "radii": [0.3, 0.2], "seed": 4, "wobble": 0.25, "color": "#..."},
//        {"line": [[0.1, 0.1], [0.9, 0.9]], "width": 0.02, "closed": false, "color": "#..."},
//        {"include": "OtherSprite"}]}}
//
// Lengths of rectangles' corner radii, circles' and rings' radii, border and line widths are shares
// of the image's shorter side, so round things stay round in any rectangle; ellipses, blobs,
// polygons and lines stretch with the rectangle.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

struct SpritePart {
    enum class Kind { Rect, Circle, Ring, Ellipse, Polygon, Blob, Line };
    Kind kind = Kind::Rect;
    Rect area{0, 0, 1, 1};      // Rect
    Vec2 center{0.5f, 0.5f};    // Circle, Ring, Ellipse, Blob
    Vec2 radii{0.5f, 0.5f};     // Ellipse, Blob (unit space); Circle, Ring: radii.x only
    float radius = 0;           // Rect corners
    float width = 0;            // Ring thickness, Line width
    float border = 0;           // Rect, Circle
    std::vector<Vec2> points;   // Polygon, Line
    bool closed = false;        // Line
    std::uint32_t seed = 1;     // Blob
    float wobble = 0.2f;        // Blob: how far the outline strays from the ellipse (share of the radii)
    int segments = 24;          // Ellipse, Blob
    Color color{1, 1, 1, 1};
    Color top{1, 1, 1, 1};      // Rect: colour at the top edge (the gradient's end); equals color unless given
    Color borderColor{0, 0, 0, 1};
};

struct SpriteRecipe {
    std::vector<SpritePart> parts;
};

class SpriteLibrary {
public:
    // Adds the sprites of a recipe file; faults are added to `errors` as "<file>: <sprite>[i]: <what>"
    // and a faulty part is left out. False when the file cannot be read or any fault was found.
    bool LoadFile(const std::string& path, std::vector<std::string>& errors);
    bool Load(const nlohmann::json& json, const std::string& where, std::vector<std::string>& errors);

    const SpriteRecipe* Find(const std::string& name) const;
    void Add(const std::string& name, SpriteRecipe recipe) { sprites_[name] = std::move(recipe); }
    size_t Count() const { return sprites_.size(); }
    const std::map<std::string, SpriteRecipe>& All() const { return sprites_; }

private:
    std::map<std::string, SpriteRecipe> sprites_;
};

}  // namespace engine
