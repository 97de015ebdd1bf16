// The looks of the game's units, read from the template files under assets/templates/ (soldiers,
// monsters, bosses, projectiles, the King). Every such file shares one way of describing a look,
// read here; its own entries (the components of its kind of unit) are read by its builder.
//
//   "colors"   colour slots every entry of the file shares ("skin", "wood", ...), as "#RRGGBB" or
//              "#RRGGBBAA"
//   "models"   named lists of pieces; a piece is a primitive {"kind", "color", "size", "offset",
//              "rotation", "segments", "unlit"} whose colour is a "#..." colour or a slot name, or
//              another model: its name, or a use {"model", "offset", "rotation", "scale"}
//   "figures"  named trees of posable parts. A figure is {"parts": {name: part}} or
//              {"base": "<figure>", "add": {"<path>": part}}, which takes the base figure and adds
//              to the part at each path ("Body/RightArm"): its look joins the part's, its parts
//              join (or add to) the part's children, its pose fields replace the part's.
//              A part is {"at": [x, y, z] (its pivot in its parent's space), "rotation": [x, y, z],
//              "scale": s or [x, y, z], "look": pieces (a model name, a use, a primitive, or a list
//              of them, in the part's own space around its pivot), "parts": {name: part},
//              "active": false (a part shown only at times, such as a blade's slash)}.
//
// An entry gives its look as "figure" (a figure's name, or a figure object as above) with its
// own "colors" over the file's and a "scale" of the whole. Each part becomes a child object of
// the entry's "Model" object carrying one MeshRenderer of its pieces, baked once per template
// (copies share it), so that animators pose parts by path ("Model/Body/RightArm").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/DataFaults.h"
#include "engine/data/JsonNode.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shape.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Scene.h"
#include "scenes/SceneAssets.h"

namespace scenes {

// A primitive of a part, placed in the part's space.
struct FigurePiece {
    engine::Shape::Kind kind = engine::Shape::Kind::Box;
    engine::Color color;
    engine::Vec3 size{1, 1, 1}, offset, rotation;
    int segments = 8;
    bool unlit = false;
};

// A posable part of a unit, resolved: its pose under its parent, its pieces and its children.
struct FigurePart {
    std::string name;
    engine::Vec3 at;
    engine::Vec3 rotation;
    engine::Vec3 scale{1, 1, 1};
    bool active = true;
    std::vector<FigurePiece> pieces;
    std::vector<FigurePart> children;

    // The part at `path` below this one ("Body/RightArm"), or null.
    const FigurePart* Find(const std::string& path) const;
    // The height of the highest piece, in this part's parent's space (for bars over a head).
    float Top() const;
};

struct FigureEntry;  // a figure as written

// How an entry looks, as written.
struct LookEntry {
    std::string path;                            // of the entry in the file ("soldiers.Archer")
    std::string figure;                          // a figure's name
    std::shared_ptr<const FigureEntry> ownFigure;  // or a figure object of its own
    std::string figurePath;                      // of "figure" in the file
    std::map<std::string, engine::Color> colors;
    float scale = 1;
};

// The objects a look was built into.
struct BuiltFigure {
    engine::GameObject* model = nullptr;               // "Model", under the entry's root
    std::vector<engine::MeshRenderer*> bodyRenderers;  // every lit, shown part: what flashes and burns
    float top = 0;                                     // the look's height over the root, scaled
};

class FigureCatalogue {
public:
    using SectionReader = std::function<void(const engine::JsonNode& section)>;

    // Reads `relativeFile` of the assets folder: its colours, models and figures, then each of
    // `sections` (the file's own entries; each must be there). False, with the fault in `errors`,
    // when the file cannot be read at all.
    bool Read(const SceneAssets& assets, const std::string& relativeFile,
              const std::map<std::string, SectionReader>& sections, std::vector<std::string>& errors);

    // Reads an entry's look fields ("figure", "colors", "scale") out of its fields.
    static void ReadLook(engine::JsonNode::Fields& f, LookEntry& look);
    // The entry's look as parts under "Model"; faults (unknown figures, models and slots, a path of
    // "add" that leads nowhere) are added to Faults().
    FigurePart Resolve(const LookEntry& look);
    // Whether the look's figure (and the figures it builds on) are in the file.
    bool Found(const LookEntry& look) const;
    // Builds a resolved look under `root` as its child "Model".
    static BuiltFigure Build(engine::Scene& scene, engine::GameObject& root, const FigurePart& model);

    const std::string& File() const { return file_; }
    engine::DataFaults& Faults() { return faults_; }
    // Moves the faults found so far into `errors`.
    void Report(std::vector<std::string>& errors);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
    std::string file_;
    engine::DataFaults faults_;
};

}  // namespace scenes
