// Interface layouts as data: a JSON tree of elements (name, rect, image, text, slider, button,
// canvas group, children) turned into GameObjects. Scene builders load a layout, then attach the
// game's components to the objects they find in it by name.
//
//   {"name": "Bar", "active": true, "rotation": 8 (degrees, or [x, y, z]), "scale": [1, 1],
//    "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "pos": [0, 200], "size": [800, 60]},
//    "image": {"color": "#2E7D32FF", "sprite": "", "radius": 12, "border": 4, "borderColor": "#FFFFFFFF",
//              "shadow": true, "fill": 1, "fillMethod": "Horizontal", "raycast": true},
//    "text": {"text": "0%", "size": 48, "color": "#FFFFFFFF", "align": "Center", "bold": true},
//    "slider": {"min": 0, "max": 1, "value": 0, "fill": "#...", "background": "#..."},
//    "button": {}, "canvasGroup": {"alpha": 1},
//    "children": [ ... ]}
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class GameObject;
class Scene;

class Layout {
public:
    // How deep elements may nest (a root element is at depth 1); deeper ones are a fault and are not
    // built. Our layouts nest under ten levels.
    static constexpr int kMaxDepth = 32;

    // Builds the element tree of `json` under `parent` (a new root of `scene` when null). Faults are
    // added to `errors` as "<where>: <path>: <what>"; the element is then built as far as it can be.
    static GameObject& Build(Scene& scene, GameObject* parent, const nlohmann::json& json, const std::string& where,
                             std::vector<std::string>& errors);
    // Reads a layout file; false with a message naming the file (and line) when it cannot be read or
    // is not JSON that our readers take (see engine/data/JsonText.h).
    static bool LoadFile(const std::string& path, nlohmann::json& out, std::string& error);
    // The "elements" list of a layout document ({"elements": [...]}); null, with a fault naming
    // `where` in `errors`, when the document is no object, has no such list or an empty one.
    static const nlohmann::json* Elements(const nlohmann::json& document, const std::string& where,
                                          std::vector<std::string>& errors);
    // "#RRGGBB" or "#RRGGBBAA".
    static bool ParseColor(const std::string& text, Color& out);
};

}  // namespace engine
