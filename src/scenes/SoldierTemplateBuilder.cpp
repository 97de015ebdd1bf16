// The soldier templates from their data file (see SoldierTemplateBuilder.h). The file is read in
// full first, every model use expanded into the primitives it stands for and every colour slot
// resolved, so that the configuration check and the scene report the same faults; building then
// only turns the pieces into objects.
#include "scenes/SoldierTemplateBuilder.h"

#include <array>
#include <map>
#include <optional>

#include "engine/data/DataFaults.h"
#include "engine/data/FloatText.h"
#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"
#include "engine/graphics/Shape.h"
#include "engine/input/Collider.h"
#include "engine/math/Quat.h"
#include "engine/navigation/NavAgent.h"
#include "game/army/SoldierAttack.h"
#include "game/army/SoldierHealth.h"
#include "game/army/SoldierLocator.h"
#include "game/army/SoldierUnit.h"

namespace scenes {
namespace {
using engine::Color;
using engine::JsonNode;
using engine::NumberLimits;
using engine::Quat;
using engine::Shape;
using engine::Vec3;
using Fields = JsonNode::Fields;

constexpr const char* kFile = "templates/Soldiers.json";  // in the assets folder
constexpr const char* kColourMustBe = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";

// The children of a template's Model, in this order.
enum Look { kMount, kBody, kWeapon, kLookCount };
constexpr std::array<const char*, kLookCount> kLookFields = {"mount", "body", "weapon"};
constexpr std::array<const char*, kLookCount> kLookObjects = {"Mount", "Body", "Weapon"};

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

// A use of a model, by a soldier or by another model.
struct Use {
    std::string model;
    std::string path;  // of the model's name in the file
    Pose pose;
};

// A part of a model as written: a primitive, or a use of another model (its name alone, or a use
// with a pose).
struct Part {
    std::optional<Use> use;
    Shape::Kind kind = Shape::Kind::Box;
    std::string slot;  // the colour slot; empty when the part gives its colour
    Color color;
    Vec3 size{1, 1, 1};
    Vec3 offset;
    Vec3 rotation;
    int segments = 8;
    bool unlit = false;
};

struct Model {
    std::string path;
    std::vector<Part> parts;
};

// A primitive of a template, placed in its look object's space.
struct Piece {
    Shape::Kind kind;
    Color color;
    Vec3 size, offset, rotation;
    int segments;
    bool unlit;
};

struct AgentSettings {
    float speed = 6;
    float radius = 0.5f;
};

struct ColliderSettings {
    Vec3 center;
    Vec3 size{1, 1, 1};
};

struct Soldier {
    std::string name;
    std::array<std::vector<Use>, kLookCount> uses;
    std::array<std::vector<Piece>, kLookCount> look;
    std::map<std::string, Color> colors;
    float width = 1, length = 1, originOffset_z = 0;
    int priorityIndex = 0;
    float healthAmount = 100, armourAmount = 0;
    float damageAmount = 10, attackRange = 10, attackSpeed = 1, enemyAwarenessDistance = 10;
    std::optional<AgentSettings> agent;
    std::optional<ColliderSettings> collider;
};

struct Catalogue {
    std::map<std::string, Color> colors;
    bool modelsRead = false;  // "models" is an object (else every use would be reported as unknown)
    std::map<std::string, Model> models;
    std::vector<Soldier> soldiers;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A field that must be there but is read by a reader of optional values.
bool Required(const JsonNode& n) { return n.IsPresent() || n.Expect(false, ""); }

bool ReadColor(const JsonNode& n, Color& out) {
    return n.Expect(n.Value() && n.Value()->is_string() && engine::ParseHexColor(n.Value()->get<std::string>(), out),
                    kColourMustBe);
}

// A slot name → colour object ("colors": {"skin": "#F2C79B"}).
void ReadColors(const JsonNode& n, std::map<std::string, Color>& out) {
    n.Members([&](const std::string& slot, const JsonNode& value) {
        Color c;
        if (ReadColor(value, c)) out[slot] = c;
    });
}

// Three numbers, each above 0.
void OptionalSize(Fields& f, std::string_view name, Vec3& out) {
    Vec3 v = out;
    engine::OptionalVec3(f, name, v);
    if (v.x > 0 && v.y > 0 && v.z > 0)
        out = v;
    else
        f.Optional(name).Fault("has a number of 0 or less, must be three numbers above 0");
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

// One use, or a list of them.
void ReadUses(const JsonNode& n, std::vector<Use>& out) {
    if (!n.IsPresent()) return;
    if (!n.Value()->is_array()) {
        ReadUse(n, out.emplace_back());
        return;
    }
    n.List(out, ReadUse, 1);
}

void ReadPart(const JsonNode& n, Part& part) {
    const bool isUse =
        n.Value() && (n.Value()->is_string() || (n.Value()->is_object() && n.Value()->contains("model")));
    if (isUse) {
        ReadUse(n, part.use.emplace());
        return;
    }
    if (!n.Expect(n.Value() && n.Value()->is_object(), "a shape {\"kind\": ...} or a model")) return;
    n.Object(part, [](Fields& f, Part& p) {
        f["kind"].Enum(p.kind);
        const JsonNode color = f["color"];
        std::string text;
        if (color.Text(text, JsonNode::TextRule::NonEmpty)) {
            if (text[0] != '#')
                p.slot = text;
            else if (!engine::ParseHexColor(text, p.color))
                color.Fault("is " + color.Shown() + ", must be " + kColourMustBe + " or the name of a colour slot");
        }
        OptionalSize(f, "size", p.size);
        engine::OptionalVec3(f, "offset", p.offset);
        engine::OptionalVec3(f, "rotation", p.rotation);
        f.Optional("segments").Int(p.segments, NumberLimits::Between(3, 32));
        f.Optional("unlit").Bool(p.unlit);
    });
}

void ReadModels(const JsonNode& n, Catalogue& c) {
    n.Members([&](const std::string& name, const JsonNode& value) {
        Model& m = c.models[name];
        m.path = value.Path();
        value.List(m.parts, ReadPart, 1);
    });
}

// A unit's footprint is one column and one row, one column and two rows (a rider), or two of each
// (a machine).
void CheckFootprint(const JsonNode& soldier, const Soldier& s) {
    const bool ok =
        (s.width == 1 && s.length == 1) || (s.width == 1 && s.length == 2) || (s.width == 2 && s.length == 2);
    if (!ok)
        soldier.Fault("has a footprint (width × length) of " + engine::FloatText(s.width) + " × " +
                      engine::FloatText(s.length) + ", must be 1 × 1, 1 × 2 or 2 × 2");
}

void ReadSoldier(const JsonNode& n, Soldier& s) {
    n.Object(s, [](Fields& f, Soldier& s) {
        for (int look = 0; look < kLookCount; ++look) {
            const JsonNode uses = look == kBody ? f[kLookFields[look]] : f.Optional(kLookFields[look]);
            if (look != kBody || Required(uses)) ReadUses(uses, s.uses[look]);
        }
        ReadColors(f.Optional("colors"), s.colors);
        f["width"].Float(s.width);
        f["length"].Float(s.length);
        f.Optional("originOffset_z").Float(s.originOffset_z);
        f.Optional("priorityIndex").Int(s.priorityIndex);
        f["healthAmount"].Float(s.healthAmount, NumberLimits::Above(0));
        f["armourAmount"].Float(s.armourAmount, NumberLimits::AtLeast(0));
        f["damageAmount"].Float(s.damageAmount, NumberLimits::AtLeast(0));
        f["attackSpeed"].Float(s.attackSpeed, NumberLimits::Above(0));
        f["attackRange"].Float(s.attackRange, NumberLimits::Above(0));
        f["enemyAwarenessDistance"].Float(s.enemyAwarenessDistance, NumberLimits::Above(0));
        if (const JsonNode agent = f.Optional("agent"); agent.IsPresent())
            agent.Object(s.agent.emplace(), [](Fields& af, AgentSettings& a) {
                af["speed"].Float(a.speed, NumberLimits::Above(0));
                af.Optional("radius").Float(a.radius, NumberLimits::Above(0));
            });
        if (const JsonNode collider = f.Optional("collider"); collider.IsPresent())
            collider.Object(s.collider.emplace(), [](Fields& cf, ColliderSettings& c) {
                engine::OptionalVec3(cf, "center", c.center);
                if (Required(cf["size"])) OptionalSize(cf, "size", c.size);
            });
    });
    if (n.Value() && n.Value()->is_object()) CheckFootprint(n, s);
}

// Whether `from` reaches `target` through its uses (`seen` keeps each model to one visit).
bool Reaches(const Catalogue& c, const std::string& from, const std::string& target,
             std::map<std::string, bool>& seen) {
    auto it = c.models.find(from);
    if (it == c.models.end() || seen[from]) return false;
    seen[from] = true;
    for (const Part& p : it->second.parts)
        if (p.use && (p.use->model == target || Reaches(c, p.use->model, target, seen))) return true;
    return false;
}

// Every use names a model of the file, and no model is a part of itself.
void CheckUses(const Catalogue& c, const std::vector<const Use*>& uses, const std::string& file,
               engine::DataFaults& faults) {
    for (const Use* u : uses)
        if (!u->model.empty() && !c.models.count(u->model))
            faults.Add(file, u->path, "is " + Quoted(u->model) + ", not a model of the file's \"models\"");
    for (const auto& [name, model] : c.models) {
        std::map<std::string, bool> seen;
        if (Reaches(c, name, name, seen)) faults.Add(file, model.path, "uses itself (through its parts' models)");
    }
}

// The primitives a use stands for, in the space of what uses it. Colour slots come from the
// soldier, then from the file's shared colours; a slot that neither gives is named in `missing`.
void Expand(const Catalogue& c, const Soldier& s, const Use& use, const Pose& outer, std::vector<std::string>& stack,
            std::vector<Piece>& out, std::map<std::string, std::string>& missing) {
    auto it = c.models.find(use.model);
    if (it == c.models.end()) return;  // reported by CheckUses
    for (const std::string& open : stack)
        if (open == use.model) return;  // a model inside itself: reported by CheckUses
    stack.push_back(use.model);
    const Pose pose = outer.Then(use.pose);
    for (std::size_t i = 0; i < it->second.parts.size(); ++i) {
        const Part& p = it->second.parts[i];
        if (p.use) {
            Expand(c, s, *p.use, pose, stack, out, missing);
            continue;
        }
        Piece piece{
            p.kind,     p.color, p.size * pose.scale, pose.offset + pose.rotation * (p.offset * pose.scale), p.rotation,
            p.segments, p.unlit};
        if (pose.turned) piece.rotation = (pose.rotation * Quat::Euler(p.rotation)).EulerAngles();
        if (!p.slot.empty()) {
            if (auto own = s.colors.find(p.slot); own != s.colors.end())
                piece.color = own->second;
            else if (auto shared = c.colors.find(p.slot); shared != c.colors.end())
                piece.color = shared->second;
            else
                missing.emplace(p.slot, it->second.path + "[" + std::to_string(i) + "]");
        }
        out.push_back(piece);
    }
    stack.pop_back();
}

// The whole file, read and checked; what could not be read keeps its defaults.
Catalogue Read(const SceneAssets& assets, std::vector<std::string>& errors) {
    Catalogue c;
    std::string error;
    const nlohmann::json* doc = assets.Document(kFile, error);
    if (!doc) {
        errors.push_back(error);
        return c;
    }
    engine::DataFaults faults;
    const std::string file = assets.DocumentPath(kFile);
    JsonNode::Root(*doc, file, faults).Object(c, [](Fields& f, Catalogue& c) {
        ReadColors(f.Optional("colors"), c.colors);
        const JsonNode models = f["models"];
        c.modelsRead = models.Value() && models.Value()->is_object();
        ReadModels(models, c);
        f["soldiers"].Members([&](const std::string& name, const JsonNode& value) {
            Soldier& s = c.soldiers.emplace_back();
            s.name = name;
            ReadSoldier(value, s);
        });
    });
    std::vector<const Use*> uses;
    for (const auto& [name, model] : c.models)
        for (const Part& p : model.parts)
            if (p.use) uses.push_back(&*p.use);
    for (const Soldier& s : c.soldiers)
        for (const auto& look : s.uses)
            for (const Use& u : look) uses.push_back(&u);
    if (c.modelsRead) CheckUses(c, uses, file, faults);
    for (Soldier& s : c.soldiers) {
        std::map<std::string, std::string> missing;
        for (int look = 0; look < kLookCount; ++look) {
            std::vector<std::string> stack;
            for (const Use& u : s.uses[look]) Expand(c, s, u, Pose{}, stack, s.look[look], missing);
        }
        for (const auto& [slot, where] : missing)
            faults.Add(file, "soldiers." + s.name + ".colors",
                       "has no colour for the slot " + Quoted(slot) + " (used by " + where + ")");
    }
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    return c;
}

void AddPieces(engine::GameObject& o, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        auto& s = o.AddComponent<Shape>();
        s.kind = p.kind;
        s.color = p.color;
        s.size = p.size;
        s.offset = p.offset;
        s.rotation = p.rotation;
        s.segments = p.segments;
        s.flatShading = !p.unlit;
    }
}

void Build(engine::Scene& scene, engine::GameObject& holder, const Soldier& s) {
    engine::GameObject& root = scene.CreateObject(s.name, &holder);
    auto& locator = root.AddComponent<game::SoldierLocator>();
    locator.width = s.width;
    locator.length = s.length;
    locator.originOffset_z = s.originOffset_z;
    locator.priorityIndex = s.priorityIndex;
    auto& health = root.AddComponent<game::SoldierHealth>();
    health.baseHealthAmount = health.currentHealthAmount = s.healthAmount;
    health.baseArmourAmount = health.currentArmourAmount = s.armourAmount;
    auto& attack = root.AddComponent<game::SoldierAttack>();
    attack.damageAmount = s.damageAmount;
    attack.attackRange = s.attackRange;
    attack.attackSpeed = s.attackSpeed;
    attack.enemyAwarenessDistance = s.enemyAwarenessDistance;
    auto& unit = root.AddComponent<game::SoldierUnit>();
    unit.soldierHealth = &health;
    unit.soldierAttack = &attack;
    unit.soldierLocator = &locator;
    if (s.agent) {
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.speed = s.agent->speed;
        agent.radius = s.agent->radius;
    }
    if (s.collider) {
        auto& collider = root.AddComponent<engine::Collider>();
        collider.shape = engine::Collider::Shape::Box;
        collider.center = s.collider->center;
        collider.size = s.collider->size;
    }
    engine::GameObject& model = scene.CreateObject("Model", &root);
    for (int look = 0; look < kLookCount; ++look)
        if (!s.look[look].empty()) AddPieces(scene.CreateObject(kLookObjects[look], &model), s.look[look]);
}
}  // namespace

void BuildSoldierTemplates(engine::Scene& scene, engine::GameObject& holder, const SceneAssets& assets,
                           std::vector<std::string>& errors) {
    const Catalogue c = Read(assets, errors);
    for (const Soldier& s : c.soldiers) Build(scene, holder, s);
}

std::set<std::string> SoldierTemplateNames(const SceneAssets& assets, std::vector<std::string>& errors) {
    std::set<std::string> names;
    for (const Soldier& s : Read(assets, errors).soldiers) names.insert(s.name);
    return names;
}

}  // namespace scenes
