/*
 * Turns JSON entries into the entry structs that describe a unit, and those structs into objects
 * and components under a template's root. The free Read functions fill the structs with
 * range-checked values and keep the path of the field they came from, so that a fault found later,
 * while building, can still name its place in the file. BuildUnit then makes the figure first,
 * because the bars need its height, the hit flash its renderers and the animators its parts.
 * Controllers and clip names are read on first use and kept in the kit, so units built with the
 * same kit share them. Building faults are appended to `errors` and the work goes on, which lets
 * one run report several.
 */
#include "scenes/TemplateKit.h"

#include <cctype>

#include "engine/data/ShapeFields.h"
#include "engine/graphics/BillboardBar.h"
#include "scenes/SoundAssets.h"
#include "scenes/UnitShadow.h"

namespace scenes {
namespace {
using engine::JsonNode;
using engine::NumberLimits;
using Fields = JsonNode::Fields;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

// Accepts a plain clip name or an object with playback settings. An absent node leaves `out` as it
// was, and the short form sets the clip and path alone, so volume, pitch and loop keep what `out`
// already held.
void ReadSound(const JsonNode& n, SoundEntry& out) {
    if (!n.IsPresent()) return;
    if (n.Value()->is_string()) {
        n.Text(out.clip, JsonNode::TextRule::NonEmpty);
        out.path = n.Path();
        return;
    }
    if (!n.Expect(n.Value()->is_object(), "a clip's name or a sound {\"clip\": ...}")) return;
    n.Object(out, [](Fields& f, SoundEntry& s) {
        const JsonNode clip = f["clip"];
        clip.Text(s.clip, JsonNode::TextRule::NonEmpty);
        // The path points at the clip field rather than the whole sound, because CheckClip later
        // puts it in front of its message about an unknown clip.
        s.path = clip.Path();
        f.Optional("volume").Float(s.volume, NumberLimits::Between(0, 1));
        f.Optional("pitch").Float(s.pitch, NumberLimits::Between(0.25f, 4));
        f.Optional("loop").Bool(s.loop);
    });
}

void ReadBars(const JsonNode& n, BarsEntry& out) {
    n.Object(out, [](Fields& f, BarsEntry& b) {
        // Read through a local because `b.height` is optional: it is set only by a valid number.
        // While it stays unset, AddBars places the bars by the figure's top instead.
        if (const JsonNode h = f.Optional("height"); h.IsPresent()) {
            float height = 0;
            if (h.Float(height, NumberLimits::Above(0))) b.height = height;
        }
        f.Optional("width").Float(b.width, NumberLimits::Above(0));
        f.Optional("thickness").Float(b.thickness, NumberLimits::Above(0));
        f.Optional("gap").Float(b.gap, NumberLimits::AtLeast(0));
        engine::OptionalColor(f, "healthColor", b.healthColor);
        engine::OptionalColor(f, "armourColor", b.armourColor);
    });
}

void ReadParticles(const JsonNode& n, engine::ParticleEmitter& e) {
    n.Object(e, [](Fields& f, engine::ParticleEmitter& e) {
        f.Optional("maxParticles").Int(e.maxParticles, NumberLimits::Between(1, 512));
        f.Optional("burst").Int(e.burst, NumberLimits::Between(0, 512));
        f.Optional("rate").Float(e.rate, NumberLimits::AtLeast(0));
        f.Optional("duration").Float(e.duration, NumberLimits::AtLeast(0));
        f.Optional("looping").Bool(e.looping);
        f.Optional("playOnCreate").Bool(e.playOnCreate);
        f.Optional("lifetime").Float(e.lifetime, NumberLimits::Above(0));
        f.Optional("lifetimeSpread").Float(e.lifetimeSpread, NumberLimits::AtLeast(0));
        f.Optional("speed").Float(e.speed, NumberLimits::AtLeast(0));
        f.Optional("speedSpread").Float(e.speedSpread, NumberLimits::AtLeast(0));
        engine::OptionalVec3(f, "direction", e.direction);
        f.Optional("spread").Float(e.spreadAngle, NumberLimits::Between(0, 180));
        f.Optional("emitRadius").Float(e.emitRadius, NumberLimits::AtLeast(0));
        engine::OptionalVec3(f, "gravity", e.gravity);
        f.Optional("drag").Float(e.drag, NumberLimits::AtLeast(0));
        f.Optional("startSize").Float(e.startSize, NumberLimits::AtLeast(0));
        f.Optional("endSize").Float(e.endSize, NumberLimits::AtLeast(0));
        engine::OptionalColor(f, "startColor", e.startColor);
        engine::OptionalColor(f, "endColor", e.endColor);
    });
}

// A plain string names the controller and leaves `object` untouched; when that is empty,
// AddAnimator puts the animator on the root. The path is set before anything can fail and narrowed
// to the controller field in the object form.
void ReadAnimator(const JsonNode& n, AnimatorEntry& out) {
    out.path = n.Path();
    if (n.Value() && n.Value()->is_string()) {
        n.Text(out.controller, JsonNode::TextRule::NonEmpty);
        return;
    }
    if (!n.Expect(n.Value() && n.Value()->is_object(), "a controller file or {\"object\": ..., \"controller\": ...}")) return;
    n.Object(out, [](Fields& f, AnimatorEntry& a) {
        const JsonNode controller = f["controller"];
        controller.Text(a.controller, JsonNode::TextRule::NonEmpty);
        a.path = controller.Path();
        f.Optional("object").Text(a.object);
    });
}

// Reads a unit's fields over what `u` already holds. With `overriding` set, `u` carries the
// family's values and the fields replace parts of them; without it, the look and the animator are
// read as a full entry's.
void ReadUnit(Fields& f, UnitEntry& u, const std::vector<std::string>& roles, bool overriding) {
    if (!overriding || f.Optional("figure").IsPresent()) {
        // A new figure starts from a fresh entry, so nothing of the former look remains except its
        // path, colours and scale, which ReadLook may then replace.
        LookEntry look;
        look.path = u.look.path;
        look.colors = u.look.colors;
        look.scale = u.look.scale;
        FigureCatalogue::ReadLook(f, look);
        u.look = look;
    } else {
        // Only colours or a scale over the family's: the figure stays.
        f.Optional("colors").Members([&](const std::string& slot, const JsonNode& value) {
            // Parsed into a local so that a malformed colour is reported and the slot keeps its
            // former value. Slots that are not named keep theirs too: overriding one of three
            // colours leaves the other two.
            engine::Color c;
            if (value.Expect(value.Value() && value.Value()->is_string() &&
                                 engine::ParseHexColor(value.Value()->get<std::string>(), c),
                             "a colour \"#RRGGBB\" or \"#RRGGBBAA\""))
                u.look.colors[slot] = c;
        });
        f.Optional("scale").Float(u.look.scale, NumberLimits::Above(0));
    }
    // `emplace` discards an inherited animator whole, so no field of the old entry mixes with the
    // new one.
    if (const JsonNode a = overriding ? f.Optional("animator") : f["animator"]; a.IsPresent()) ReadAnimator(a, u.animator.emplace());
    if (const JsonNode list = f.Optional("animators"); list.IsPresent()) {
        // A given list replaces the inherited one as a whole; it is not added to it.
        u.animators.clear();
        list.List(u.animators, [](const JsonNode& n, AnimatorEntry& a) {
            ReadAnimator(n, a);
            // In the object form a further animator must name its part, and the failing Expect
            // reports that under ".object". The plain string form passes and lands on the root.
            if (a.object.empty() && n.Value() && n.Value()->is_object())
                n.Member("object").WithPath(n.Path() + ".object").Expect(false, "the path of the animator's part");
        });
    }
    ReadBars(f.Optional("bars"), u.bars);
    f.Optional("sounds").Object(u.sounds, [&](Fields& sf, std::map<std::string, SoundEntry>& sounds) {
        for (const std::string& role : roles)
            if (const JsonNode s = sf.Optional(role); s.IsPresent()) {
                // Starts from a fresh entry, so an overridden role takes the default volume, pitch
                // and loop for what it leaves out, not the family's. Roles that are not given keep
                // their earlier sound.
                SoundEntry given;
                ReadSound(s, given);
                sounds[role] = given;
            }
    });
}

// Builds the whole unit under `root` and returns pointers to the pieces for the caller to wire up.
// Those pointers can be null for an animator that could not be made or a sound without a clip.
TemplateKit::Unit TemplateKit::BuildUnit(engine::Scene& scene, engine::GameObject& root, FigureCatalogue& catalogue,
                                         const UnitEntry& given, const std::string& label, std::vector<std::string>& errors) {
    Unit u;
    const FigurePart model = catalogue.Resolve(given.look);
    // Passed on as `checkParts`: when the look itself was not found, its parts are bound to be
    // missing, and naming each of them would bury the real fault.
    u.lookFound = catalogue.Found(given.look);
    catalogue.Report(errors);
    u.figure = FigureCatalogue::Build(scene, root, model);
    AddUnitShadow(root, u.figure);
    u.bars = AddBars(scene, root, given.bars, u.figure.top);
    auto& flash = root.AddComponent<game::HitFlash>();
    for (engine::MeshRenderer* r : u.figure.bodyRenderers) flash.meshes.emplace_back(*r);
    u.hitFlash = &flash;
    if (given.animator) u.animator = AddAnimator(root, *given.animator, catalogue.File(), given.look.path, errors, u.lookFound);
    // A failed animator is still pushed, as null, so that `u.animators` keeps the same indices as
    // `given.animators`.
    for (const AnimatorEntry& a : given.animators)
        u.animators.push_back(AddAnimator(root, a, catalogue.File(), given.look.path, errors, u.lookFound));
    for (const auto& [role, sound] : given.sounds) {
        std::string name = role;
        // The cast to unsigned char is needed because `toupper` is undefined for negative values.
        // The role "attack" gives a child named "AttackSound", while the map key stays "attack".
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        u.sounds[role] = AddSound(scene, root, name + "Sound", sound, label + "." + role, catalogue.File(), errors);
    }
    return u;
}

// Loads a controller file once per path and shares the result among the animators that use it. An
// empty name gives null without a fault.
std::shared_ptr<const engine::AnimatorController> TemplateKit::Controller(const AnimatorEntry& given,
                                                                          std::vector<std::string>& errors) {
    if (given.controller.empty()) return nullptr;
    const std::string path = assets_.DocumentPath("templates/" + given.controller);
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    std::vector<std::string> faults;
    auto controller = engine::AnimatorController::LoadFile(path, faults);
    // A controller with any fault is dropped whole rather than used in part.
    if (!faults.empty()) controller = nullptr;
    errors.insert(errors.end(), faults.begin(), faults.end());
    if (!controller && faults.empty()) errors.push_back(path + ": cannot be read as an animator controller");
    // Null is stored as well, so a broken file is read and reported once, however many units name
    // it.
    controllers_[path] = controller;
    return controller;
}

// Adds an animator to the root, or to the part that `given.object` names. Returns null when the
// part or the controller is not to be had; with `checkParts` false, a missing part is passed over
// silently.
engine::Animator* TemplateKit::AddAnimator(engine::GameObject& root, const AnimatorEntry& given, const std::string& file,
                                           const std::string& entry, std::vector<std::string>& errors, bool checkParts) {
    engine::GameObject* object = &root;
    if (!given.object.empty()) {
        object = root.Find(given.object);
        if (!object) {
            if (!checkParts) return nullptr;
            errors.push_back(file + ": " + entry + ".object: is " + Quoted(given.object) +
                             ", which is not a part of the template");
            return nullptr;
        }
    }
    auto controller = Controller(given, errors);
    if (!controller) return nullptr;
    std::vector<std::string> missing;
    // Parts are looked up from the animator's own object, not from the root. Missing ones are
    // reported together in one message, and the animator is still added.
    if (checkParts && !controller->CheckParts(*object, missing)) {
        std::string list;
        for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + Quoted(m);
        errors.push_back(file + ": " + given.path + ": the controller " + Quoted(given.controller) +
                         " poses parts the template does not have: " + list);
    }
    auto& animator = object->AddComponent<engine::Animator>();
    animator.SetController(controller);
    return &animator;
}

bool TemplateKit::CheckClip(const SoundEntry& sound, const std::string& file, std::vector<std::string>& errors) {
    // The optional tells "not read yet" from "read, but no names found", so the clips file is gone
    // through on the first call alone.
    if (!clips_) {
        clips_.emplace();
        std::string error;
        if (const nlohmann::json* doc = assets_.Document(SoundAssets::kClipsFile, error);
            doc && doc->is_object() && doc->contains("clips") && (*doc)["clips"].is_array())
            for (const auto& c : (*doc)["clips"])
                if (c.is_object() && c.contains("name") && c["name"].is_string()) clips_->insert(c["name"].get<std::string>());
    }
    // An empty clip passes, since it stands for no sound and there is no name to look up.
    if (sound.clip.empty() || clips_->count(sound.clip)) return true;
    errors.push_back(file + ": " + sound.path + ": is " + Quoted(sound.clip) + ", not a clip of " +
                     assets_.DocumentPath(SoundAssets::kClipsFile));
    return false;
}

engine::AudioSource* TemplateKit::AddSound(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                           const SoundEntry& sound, const std::string& label, const std::string& file,
                                           std::vector<std::string>& errors) {
    if (sound.clip.empty()) return nullptr;
    // The result is not needed here: an unknown clip is reported, and the source is created all
    // the same.
    CheckClip(sound, file, errors);
    auto& source = scene.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
    source.SetClip(sound.clip);
    source.SetVolume(sound.volume);
    source.SetPitch(sound.pitch);
    source.SetLoop(sound.loop);
    source.SetLabel(label);
    return &source;
}

// Places the armour bar above the health bar. Without a given height, a figure with top 1.8 gets
// its health bar at 2.15; with thickness 0.1 and gap 0.05 the armour bar then sits at 2.3.
TemplateKit::Bars TemplateKit::AddBars(engine::Scene& scene, engine::GameObject& root, const BarsEntry& given, float top) {
    const float height = given.height ? *given.height : top + 0.35f;
    Bars bars;
    auto make = [&](const char* name, float y, engine::Color color) {
        engine::GameObject& o = scene.CreateObject(name, &root);
        o.transform().SetLocalPosition({0, y, 0});
        auto& bar = o.AddComponent<engine::BillboardBar>();
        // The object itself is already raised to `y`, so an offset here would lift the bar a
        // second time.
        bar.offset = {0, 0, 0};
        bar.size = {given.width, given.thickness};
        bar.fillColor = color;
        bar.borderWidth = given.thickness * 0.18f;
        // Both bars are driven by the same component type; each one points to the billboard on its
        // own object.
        auto& health = o.AddComponent<game::HealthBar>();
        health.bar = &bar;
        return &health;
    };
    bars.health = make("HealthBar", height, given.healthColor);
    bars.armour = make("ArmourBar", height + given.thickness + given.gap, given.armourColor);
    return bars;
}

engine::ParticleEmitter& TemplateKit::AddParticles(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                                   const engine::ParticleEmitter& look, engine::Vec3 at) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    // The emitter is constructed from `look`, so one set of read settings can serve several
    // emitters.
    auto& e = o.AddComponent<engine::ParticleEmitter>(look);
    return e;
}

// Finds a part that a template's field must name. Unlike in AddAnimator, an empty path does not
// mean the root: it is reported like an unknown one, with `what` telling the reader what the part
// is for.
engine::GameObject* TemplateKit::Part(engine::GameObject& root, const std::string& path, const std::string& file,
                                      const std::string& field, const std::string& what, std::vector<std::string>& errors) {
    engine::GameObject* o = path.empty() ? nullptr : root.Find(path);
    if (!o)
        errors.push_back(file + ": " + field + ": is " + Quoted(path) + ", not a part of the template (" + what + ")");
    return o;
}

}  // namespace scenes
