// The shared look of the template files (see FigureCatalogue.h). The file is read in full first;
// resolving an entry's look then applies its figure's bases and additions, expands every model
// use into the primitives it stands for and resolves every colour slot, so that the configuration
// check and the scene report the same faults; building only turns the parts into objects.
#include "scenes/FigureCatalogue.h"

#include <algorithm>
#include <array>

#include "engine/data/ShapeFields.h"
#include "engine/graphics/Mesh.h"

namespace scenes {
namespace {
using engine::Color;
using engine::JsonNode;
using engine::NumberLimits;
using engine::Quat;
using engine::Vec3;
using Fields = JsonNode::Fields;

constexpr const char* kColourMustBe = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Where a model is put: the use's offset, turn and (uniform) scale in the space of what uses it.
struct Pose {
    Vec3 offset;
    Quat rotation;
    bool turned = false;  // rotation is not the identity (rotations then pass through as written)
    float scale = 1;

    Pose Then(const Pose& inner) const {
        Pose p;
        p.offset = offset + rotation * (inner.offset * scale);
        p.rotation = rotation * inner.rotation;
        p.turned = turned || inner.turned;
        p.scale = scale * inner.scale;
        return p;
    }
};

// A use of a model, by a model or by a part's look.
struct Use {
    std::string model;
    std::string path;  // of the model's name in the file
    Pose pose;
};

// A piece as written: a primitive, or a use of another model.
struct Piece {
    std::optional<Use> use;
    std::string path;  // in the file
    engine::Shape::Kind kind = engine::Shape::Kind::Box;
    std::string slot;  // the colour slot; empty when the piece gives its colour
    Color color;
    Vec3 size{1, 1, 1};
    Vec3 offset;
    Vec3 rotation;
    int segments = 8;
    bool unlit = false;
};

struct Model {
    std::string path;
    std::vector<Piece> pieces;
    bool own = true;  // of this file, not of the file it includes
};
}  // namespace

struct NamedPart;

// A part as written: what it gives (the rest is left to the part it is added to).
struct PartEntry {
    std::string path;
    std::optional<Vec3> at, rotation, scale;
    std::optional<bool> active;
    std::vector<Piece> look;
    std::vector<NamedPart> parts;
};

// A part under its name. (A std::pair of the name and the entry cannot be an element of the
// entry's own list with every compiler: clang refuses the recursive pair.)
struct NamedPart {
    std::string name;
    PartEntry part;
};

struct FigureEntry {
    bool own = true;  // of this file, not of the file it includes
    std::string path;
    std::string base;
    std::string basePath;
    std::vector<NamedPart> parts;
    struct Addition {
        std::string target;  // a part path under the figure ("Body/RightArm")
        std::string path;    // of the addition in the file
        PartEntry part;
    };
    std::vector<Addition> add;
};

struct FigureCatalogue::Impl {
    std::map<std::string, Color> colors;
    bool modelsRead = false;
    std::map<std::string, Model> models;
    std::map<std::string, FigureEntry> figures;
    std::vector<const Use*> uses;  // every use of the file, checked once read
    bool checked = false;
};

namespace {
bool ReadColor(const JsonNode& n, Color& out) {
    return n.Expect(n.Value() && n.Value()->is_string() && engine::ParseHexColor(n.Value()->get<std::string>(), out),
                    kColourMustBe);
}

void ReadColors(const JsonNode& n, std::map<std::string, Color>& out) {
    n.Members([&](const std::string& slot, const JsonNode& value) {
        Color c;
        if (ReadColor(value, c)) out[slot] = c;
    });
}

void ReadPose(Fields& f, Pose& pose) {
    engine::OptionalVec3(f, "offset", pose.offset);
    Vec3 degrees;
    engine::OptionalVec3(f, "rotation", degrees);
    pose.rotation = Quat::Euler(degrees);
    pose.turned = !(degrees == Vec3{});
    f.Optional("scale").Float(pose.scale, NumberLimits::Above(0));
}

// A model name, or a use of one: {"model": "Bow", "offset": [...], "rotation": [...], "scale": 1}.
void ReadUse(const JsonNode& n, Use& use) {
    if (n.Value() && n.Value()->is_string()) {
        n.Text(use.model, JsonNode::TextRule::NonEmpty);
        use.path = n.Path();
        return;
    }
    if (!n.Expect(n.Value() && n.Value()->is_object(), "a model name or a use of a model {\"model\": ...}")) return;
    n.Object(use, [](Fields& f, Use& u) {
        const JsonNode name = f["model"];
        name.Text(u.model, JsonNode::TextRule::NonEmpty);
        u.path = name.Path();
        ReadPose(f, u.pose);
    });
}

void ReadPiece(const JsonNode& n, Piece& piece) {
    piece.path = n.Path();
    const bool isUse =
        n.Value() && (n.Value()->is_string() || (n.Value()->is_object() && n.Value()->contains("model")));
    if (isUse) {
        ReadUse(n, piece.use.emplace());
        return;
    }
    if (!n.Expect(n.Value() && n.Value()->is_object(), "a shape {\"kind\": ...} or a model")) return;
    n.Object(piece, [](Fields& f, Piece& p) {
        f["kind"].Enum(p.kind);
        const JsonNode color = f["color"];
        std::string text;
        if (color.Text(text, JsonNode::TextRule::NonEmpty)) {
            if (text[0] != '#')
                p.slot = text;
            else if (!engine::ParseHexColor(text, p.color))
                color.Fault("is " + color.Shown() + ", must be " + kColourMustBe + " or the name of a colour slot");
        }
        engine::OptionalSize(f, "size", p.size);
        engine::OptionalVec3(f, "offset", p.offset);
        engine::OptionalVec3(f, "rotation", p.rotation);
        f.Optional("segments").Int(p.segments, NumberLimits::Between(3, 32));
        f.Optional("unlit").Bool(p.unlit);
    });
}

// One piece, or a list of them.
void ReadPieces(const JsonNode& n, std::vector<Piece>& out) {
    if (!n.IsPresent()) return;
    if (!n.Value()->is_array()) {
        ReadPiece(n, out.emplace_back());
        return;
    }
    n.List(out, ReadPiece);
}

void ReadPart(const JsonNode& n, PartEntry& part);

void ReadParts(const JsonNode& n, std::vector<NamedPart>& out) {
    n.Members([&](const std::string& name, const JsonNode& value) {
        if (name.empty() || name.find('/') != std::string::npos) {
            value.Fault("is a part named " + Quoted(name) + ", must be a name without \"/\"");
            return;
        }
        out.push_back({name, PartEntry{}});
        ReadPart(value, out.back().part);
    });
}

void ReadPart(const JsonNode& n, PartEntry& part) {
    part.path = n.Path();
    n.Object(part, [](Fields& f, PartEntry& p) {
        Vec3 v;
        if (f.Optional("at").IsPresent()) {
            engine::OptionalVec3(f, "at", v);
            p.at = v;
        }
        if (f.Optional("rotation").IsPresent()) {
            v = {};
            engine::OptionalVec3(f, "rotation", v);
            p.rotation = v;
        }
        if (const JsonNode scale = f.Optional("scale"); scale.IsPresent()) {
            if (scale.Value()->is_number()) {
                float s = 1;
                if (scale.Float(s, NumberLimits::Above(0))) p.scale = Vec3{s, s, s};
            } else {
                Vec3 size{1, 1, 1};
                engine::OptionalSize(f, "scale", size);
                p.scale = size;
            }
        }
        if (const JsonNode active = f.Optional("active"); active.IsPresent()) {
            bool a = true;
            if (active.Bool(a)) p.active = a;
        }
        ReadPieces(f.Optional("look"), p.look);
        ReadParts(f.Optional("parts"), p.parts);
    });
}

void ReadFigure(const JsonNode& n, FigureEntry& figure) {
    figure.path = n.Path();
    n.Object(figure, [](Fields& f, FigureEntry& fig) {
        const JsonNode base = f.Optional("base");
        base.Text(fig.base, JsonNode::TextRule::NonEmpty);
        fig.basePath = base.Path();
        ReadParts(f.Optional("parts"), fig.parts);
        f.Optional("add").Members([&](const std::string& target, const JsonNode& value) {
            auto& a = fig.add.emplace_back();
            a.target = target;
            a.path = value.Path();
            ReadPart(value, a.part);
        });
        if (fig.base.empty() && fig.parts.empty())
            f.Optional("parts").Fault("is missing (a figure has parts, or a base figure)");
    });
}

void CollectUses(const std::vector<Piece>& pieces, std::vector<const Use*>& out) {
    for (const Piece& p : pieces)
        if (p.use) out.push_back(&*p.use);
}

void CollectUses(const PartEntry& part, std::vector<const Use*>& out) {
    CollectUses(part.look, out);
    for (const auto& [name, child] : part.parts) CollectUses(child, out);
}

// Whether `from` reaches `target` through its uses (`seen` keeps each model to one visit).
bool Reaches(const FigureCatalogue::Impl& c, const std::string& from, const std::string& target,
             std::map<std::string, bool>& seen) {
    auto it = c.models.find(from);
    if (it == c.models.end() || seen[from]) return false;
    seen[from] = true;
    for (const Piece& p : it->second.pieces)
        if (p.use && (p.use->model == target || Reaches(c, p.use->model, target, seen))) return true;
    return false;
}

// A part while its look is put together: its pose, and its pieces as written.
struct WorkPart {
    std::string name;
    Vec3 at, rotation, scale{1, 1, 1};
    bool active = true;
    std::vector<const Piece*> look;
    std::vector<WorkPart> children;

    WorkPart* Child(const std::string& childName) {
        for (WorkPart& c : children)
            if (c.name == childName) return &c;
        return nullptr;
    }
};

// Joins what `given` gives into `part`.
void Apply(const PartEntry& given, WorkPart& part) {
    if (given.at) part.at = *given.at;
    if (given.rotation) part.rotation = *given.rotation;
    if (given.scale) part.scale = *given.scale;
    if (given.active) part.active = *given.active;
    for (const Piece& p : given.look) part.look.push_back(&p);
    for (const auto& [name, child] : given.parts) {
        WorkPart* into = part.Child(name);
        if (!into) {
            into = &part.children.emplace_back();
            into->name = name;
        }
        Apply(child, *into);
    }
}

// Expands pieces into primitives, with the entry's colours.
struct Expander {
    const FigureCatalogue::Impl& c;
    const std::map<std::string, Color>& colors;
    std::map<std::string, std::string> missing;  // slot -> where it is used

    void Primitive(const Piece& p, const Pose& pose, std::vector<FigurePiece>& out) {
        FigurePiece piece{p.kind, p.color, p.size * pose.scale, pose.offset + pose.rotation * (p.offset * pose.scale),
                          p.rotation, p.segments, p.unlit};
        if (pose.turned) piece.rotation = (pose.rotation * Quat::Euler(p.rotation)).EulerAngles();
        if (!p.slot.empty()) {
            if (auto own = colors.find(p.slot); own != colors.end())
                piece.color = own->second;
            else if (auto shared = c.colors.find(p.slot); shared != c.colors.end())
                piece.color = shared->second;
            else
                missing.emplace(p.slot, p.path);
        }
        out.push_back(piece);
    }

    void Expand(const Piece& p, const Pose& outer, std::vector<std::string>& stack, std::vector<FigurePiece>& out) {
        if (!p.use) {
            Primitive(p, outer, out);
            return;
        }
        auto it = c.models.find(p.use->model);
        if (it == c.models.end()) return;  // reported once read
        if (std::find(stack.begin(), stack.end(), p.use->model) != stack.end()) return;  // reported once read
        stack.push_back(p.use->model);
        const Pose pose = outer.Then(p.use->pose);
        for (const Piece& inner : it->second.pieces) Expand(inner, pose, stack, out);
        stack.pop_back();
    }

    FigurePart Resolve(const WorkPart& w) {
        FigurePart part;
        part.name = w.name;
        part.at = w.at;
        part.rotation = w.rotation;
        part.scale = w.scale;
        part.active = w.active;
        for (const Piece* p : w.look) {
            std::vector<std::string> stack;
            Expand(*p, Pose{}, stack, part.pieces);
        }
        for (const WorkPart& child : w.children) part.children.push_back(Resolve(child));
        return part;
    }
};

Vec3 Scaled(Vec3 v, Vec3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }

// The highest point of a part and its children, in its parent's space (rotations of round pieces
// taken as they stand: a rough top, good enough to float a bar over).
float TopOf(const FigurePart& part) {
    const Quat r = Quat::Euler(part.rotation);
    float top = -1e9f;
    for (const FigurePiece& p : part.pieces) {
        const Quat pr = Quat::Euler(p.rotation);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 c{(corner & 1 ? 0.5f : -0.5f) * p.size.x, (corner & 2 ? 0.5f : -0.5f) * p.size.y,
                         (corner & 4 ? 0.5f : -0.5f) * p.size.z};
            const Vec3 inPart = p.offset + pr * c;
            top = std::max(top, (part.at + r * Scaled(inPart, part.scale)).y);
        }
    }
    for (const FigurePart& child : part.children) {
        // The child's top in this part's space, then into the parent's: only heights matter, so
        // take the child's pivot-relative top through this part's pose.
        const float childTop = TopOf(child);
        if (childTop > -1e8f) {
            const Vec3 pivot = child.at;
            const Vec3 up{pivot.x, childTop, pivot.z};
            top = std::max(top, (part.at + r * Scaled(up, part.scale)).y);
        }
    }
    return top;
}

void BuildPart(engine::Scene& scene, engine::GameObject& parent, const FigurePart& part, bool shown,
               BuiltFigure& out, engine::GameObject** made = nullptr) {
    engine::GameObject& o = scene.CreateObject(part.name, &parent);
    if (made) *made = &o;
    o.transform().SetLocalPosition(part.at);
    o.transform().SetLocalEulerAngles(part.rotation);
    o.transform().SetLocalScale(part.scale);
    if (!part.pieces.empty()) {
        std::vector<engine::Shape> shapes(part.pieces.size());
        bool lit = false;
        for (std::size_t i = 0; i < part.pieces.size(); ++i) {
            const FigurePiece& p = part.pieces[i];
            engine::Shape& s = shapes[i];
            s.kind = p.kind;
            s.color = p.color;
            s.size = p.size;
            s.offset = p.offset;
            s.rotation = p.rotation;
            s.segments = p.segments;
            s.flatShading = !p.unlit;
            lit = lit || !p.unlit;
        }
        auto& renderer = o.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::Mesh::FromShapes(shapes);
        if (lit && shown && part.active) out.bodyRenderers.push_back(&renderer);
    }
    for (const FigurePart& child : part.children) BuildPart(scene, o, child, shown && part.active, out);
    if (!part.active) o.SetActive(false);
}
}  // namespace

const FigurePart* FigurePart::Find(const std::string& path) const {
    const FigurePart* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const FigurePart* next = nullptr;
        for (const FigurePart& c : at->children)
            if (c.name == name) next = &c;
        at = next;
        start = end + 1;
    }
    return at;
}

float FigurePart::Top() const { return std::max(0.0f, TopOf(*this)); }

bool FigureCatalogue::Read(const SceneAssets& assets, const std::string& relativeFile,
                           const std::map<std::string, SectionReader>& sections, std::vector<std::string>& errors) {
    impl_ = std::make_shared<Impl>();
    file_ = assets.DocumentPath(relativeFile);
    std::string error;
    const nlohmann::json* doc = assets.Document(relativeFile, error);
    if (!doc) {
        errors.push_back(error);
        return false;
    }
    Impl& c = *impl_;
    // The file it includes first, so that its own colours, models and figures replace those of
    // the same name (the included file is checked as a file of its own).
    if (doc->is_object() && doc->contains("include") && (*doc)["include"].is_string()) {
        const std::string name = (*doc)["include"].get<std::string>();
        const std::size_t slash = relativeFile.rfind('/');
        const std::string included = (slash == std::string::npos ? "" : relativeFile.substr(0, slash + 1)) + name;
        const nlohmann::json* other = included == relativeFile ? nullptr : assets.Document(included, error);
        if (!other) {
            faults_.Add(file_, "include", "is " + Quoted(name) + ", which cannot be read" + (error.empty() ? "" : ": " + error));
        } else {
            engine::DataFaults ignored;
            JsonNode::Root(*other, assets.DocumentPath(included), ignored).Object(c, [&](Fields& f, Impl& c) {
                f.AllowUnknown();
                ReadColors(f.Optional("colors"), c.colors);
                f.Optional("models").Members([&](const std::string& model, const JsonNode& value) {
                    Model& m = c.models[model];
                    m.path = value.Path();
                    m.own = false;
                    value.List(m.pieces, ReadPiece, 1);
                });
                f.Optional("figures").Members([&](const std::string& figure, const JsonNode& value) {
                    FigureEntry& fig = c.figures[figure];
                    ReadFigure(value, fig);
                    fig.own = false;
                });
            });
        }
    }
    JsonNode::Root(*doc, file_, faults_).Object(c, [&](Fields& f, Impl& c) {
        std::string include;
        f.Optional("include").Text(include, JsonNode::TextRule::NonEmpty);
        ReadColors(f.Optional("colors"), c.colors);
        const JsonNode models = f["models"];
        c.modelsRead = models.Value() && models.Value()->is_object();
        models.Members([&](const std::string& name, const JsonNode& value) {
            Model& m = c.models[name];
            m = Model{};
            m.path = value.Path();
            value.List(m.pieces, ReadPiece, 1);
        });
        f.Optional("figures").Members([&](const std::string& name, const JsonNode& value) {
            FigureEntry& fig = c.figures[name];
            fig = FigureEntry{};
            ReadFigure(value, fig);
        });
        for (const auto& [name, reader] : sections) reader(f[name]);
    });
    for (const auto& [name, model] : c.models)
        if (model.own) CollectUses(model.pieces, c.uses);
    for (const auto& [name, figure] : c.figures) {
        if (!figure.own) continue;
        for (const auto& [partName, part] : figure.parts) CollectUses(part, c.uses);
        for (const auto& a : figure.add) CollectUses(a.part, c.uses);
    }
    for (const auto& [name, figure] : c.figures)
        if (!figure.base.empty() && !c.figures.count(figure.base))
            faults_.Add(file_, figure.basePath, "is " + Quoted(figure.base) + ", not a figure of the file's \"figures\"");
    return true;
}

void FigureCatalogue::ReadLook(Fields& f, LookEntry& look) {
    const JsonNode figure = f["figure"];
    look.figurePath = figure.Path();
    if (figure.Value() && figure.Value()->is_object()) {
        auto own = std::make_shared<FigureEntry>();
        ReadFigure(figure, *own);
        look.ownFigure = own;
    } else if (figure.Expect(figure.Value() && figure.Value()->is_string(), "a figure's name or a figure {\"parts\": ...}")) {
        figure.Text(look.figure, JsonNode::TextRule::NonEmpty);
    }
    ReadColors(f.Optional("colors"), look.colors);
    f.Optional("scale").Float(look.scale, NumberLimits::Above(0));
}

namespace {
// Builds a figure's parts: its base first (`depth` keeps a figure out of its own bases), then its
// own parts, then its additions.
bool Assemble(const FigureCatalogue::Impl& c, const FigureEntry& fig, WorkPart& root, int depth, engine::DataFaults& faults,
              const std::string& file) {
    if (depth > 16) {
        faults.Add(file, fig.path, "is its own base (through its bases' bases)");
        return false;
    }
    if (!fig.base.empty()) {
        auto it = c.figures.find(fig.base);
        if (it == c.figures.end()) return false;  // reported once read
        if (!Assemble(c, it->second, root, depth + 1, faults, file)) return false;
    }
    for (const auto& [name, part] : fig.parts) {
        WorkPart* into = root.Child(name);
        if (!into) {
            into = &root.children.emplace_back();
            into->name = name;
        }
        Apply(part, *into);
    }
    for (const auto& a : fig.add) {
        WorkPart* at = &root;
        std::size_t start = 0;
        while (at && start <= a.target.size()) {
            const std::size_t end = std::min(a.target.find('/', start), a.target.size());
            at = at->Child(a.target.substr(start, end - start));
            start = end + 1;
        }
        if (!at) {
            faults.Add(file, a.path, "adds to " + Quoted(a.target) + ", which is not a part of the figure");
            continue;
        }
        Apply(a.part, *at);
    }
    return true;
}
}  // namespace

FigurePart FigureCatalogue::Resolve(const LookEntry& look) {
    const Impl& c = *impl_;
    WorkPart root;
    root.name = "Model";
    root.scale = {look.scale, look.scale, look.scale};
    const FigureEntry* fig = look.ownFigure.get();
    if (!fig && !look.figure.empty()) {
        auto it = c.figures.find(look.figure);
        if (it == c.figures.end())
            faults_.Add(file_, look.figurePath, "is " + Quoted(look.figure) + ", not a figure of the file's \"figures\"");
        else
            fig = &it->second;
    }
    if (fig) {
        if (look.ownFigure && !fig->base.empty() && !c.figures.count(fig->base))
            faults_.Add(file_, fig->basePath, "is " + Quoted(fig->base) + ", not a figure of the file's \"figures\"");
        Assemble(c, *fig, root, 0, faults_, file_);
    }
    Expander expander{c, look.colors, {}};
    FigurePart model = expander.Resolve(root);
    for (const auto& [slot, where] : expander.missing)
        faults_.Add(file_, look.path + ".colors",
                    "has no colour for the slot " + Quoted(slot) + " (used by " + where + ")");
    // Uses of an entry's own figure are checked here, those of the file's figures once read.
    if (look.ownFigure && c.modelsRead) {
        std::vector<const Use*> uses;
        for (const auto& [name, part] : look.ownFigure->parts) CollectUses(part, uses);
        for (const auto& a : look.ownFigure->add) CollectUses(a.part, uses);
        for (const Use* u : uses)
            if (!u->model.empty() && !c.models.count(u->model))
                faults_.Add(file_, u->path, "is " + Quoted(u->model) + ", not a model of the file's \"models\"");
    }
    return model;
}

bool FigureCatalogue::Found(const LookEntry& look) const {
    const FigureEntry* fig = look.ownFigure.get();
    if (!fig) {
        auto it = impl_->figures.find(look.figure);
        if (it == impl_->figures.end()) return false;
        fig = &it->second;
    }
    for (int depth = 0; !fig->base.empty(); ++depth) {
        auto it = impl_->figures.find(fig->base);
        if (it == impl_->figures.end() || depth > 16) return false;
        fig = &it->second;
    }
    return true;
}

void FigureCatalogue::Report(std::vector<std::string>& errors) {
    if (impl_ && impl_->modelsRead && !impl_->checked) {
        impl_->checked = true;
        // Every use names a model of the file, and no model is a piece of itself.
        for (const Use* u : impl_->uses)
            if (!u->model.empty() && !impl_->models.count(u->model))
                faults_.Add(file_, u->path, "is " + Quoted(u->model) + ", not a model of the file's \"models\"");
        for (const auto& [name, model] : impl_->models) {
            std::map<std::string, bool> seen;
            if (Reaches(*impl_, name, name, seen)) faults_.Add(file_, model.path, "uses itself (through its pieces' models)");
        }
    }
    errors.insert(errors.end(), faults_.Messages().begin(), faults_.Messages().end());
    faults_ = {};
}

BuiltFigure FigureCatalogue::Build(engine::Scene& scene, engine::GameObject& root, const FigurePart& model) {
    BuiltFigure out;
    BuildPart(scene, root, model, true, out, &out.model);
    out.top = model.Top();
    return out;
}

}  // namespace scenes
