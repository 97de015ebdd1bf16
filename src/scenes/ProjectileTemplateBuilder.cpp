/*
 * Turns the projectile file into template objects under a holder, keyed by weapon type, and can
 * also list the types without building anything. Reading comes first and fills plain Projectile
 * records; Build then resolves each look in the catalogue, creates the figure and adds an Arrow or
 * a Bomb component. Trails and the blast are created switched off. The records keep their JSON
 * paths, since a named part can be looked for only once the figure exists.
 */
#include "scenes/ProjectileTemplateBuilder.h"

#include "engine/data/EnumNames.h"
#include "game/combat/Arrow.h"
#include "game/combat/Bomb.h"
#include "scenes/FigureCatalogue.h"
#include "scenes/TemplateKit.h"
#include "scenes/UnitShadow.h"

namespace scenes {
namespace {
using engine::JsonNode;
using engine::NumberLimits;
using Fields = JsonNode::Fields;

constexpr const char* kProjectilesFile = "templates/Projectiles.json";

struct Trail {
    // `path` remembers where the part was named, so a part missing from the built figure can be
    // reported at that spot.
    std::string part, path;
    std::optional<engine::ParticleEmitter> particles;
};

struct Projectile {
    std::string name;
    game::LongRangeWeaponType type = game::LongRangeWeaponType::Arrow01;
    bool bomb = false;
    LookEntry look;
    float moveSpeed = 30;
    std::vector<Trail> trails;
    // From here on the fields matter only when `bomb` is set; an arrow leaves them unused.
    std::string body, bodyPath;
    float damageRange = 3;
    engine::ParticleEmitter explosion;
    SoundEntry sound;
};

void ReadTrail(const JsonNode& n, Trail& t) {
    t.path = n.Path();
    // A trail may be just a string naming the part, and then has no particles.
    if (n.Value() && n.Value()->is_string()) {
        n.Text(t.part, JsonNode::TextRule::NonEmpty);
        return;
    }
    n.Object(t, [](Fields& f, Trail& t) {
        const JsonNode part = f["part"];
        part.Text(t.part, JsonNode::TextRule::NonEmpty);
        // Replaces the object's path with that of its "part" field, a more exact place for a later
        // fault.
        t.path = part.Path();
        if (const JsonNode p = f.Optional("particles"); p.IsPresent()) {
            auto& e = t.particles.emplace();
            // A trail's emitter runs on without a burst or gravity; these values are set first so
            // that ReadParticles starts from them.
            e.looping = true;
            e.playOnCreate = true;
            e.burst = 0;
            e.rate = 40;
            e.gravity = {0, 0, 0};
            e.speed = 0.3f;
            e.lifetime = 0.35f;
            ReadParticles(p, e);
        }
    });
}

void ReadProjectile(const JsonNode& n, Projectile& p) {
    p.look.path = n.Path();
    // Set before the object is read because "explosion" is optional. The default burst of 40 stays
    // within the limit of 64.
    p.explosion.burst = 40;
    p.explosion.maxParticles = 64;
    p.explosion.lifetime = 0.7f;
    p.explosion.speed = 5;
    p.explosion.spreadAngle = 80;
    n.Object(p, [](Fields& f, Projectile& p) {
        const JsonNode cls = f["class"];
        std::string name;
        if (cls.Text(name, JsonNode::TextRule::NonEmpty)) {
            // An unknown class is a fault but leaves `bomb` false, so the rest is still read as
            // for an arrow and its faults show in the same run.
            if (name == "Bomb")
                p.bomb = true;
            else if (name != "Arrow")
                cls.Fault("is " + cls.Shown() + ", not a projectile class (Arrow or Bomb)");
        }
        FigureCatalogue::ReadLook(f, p.look);
        f["moveSpeed"].Float(p.moveSpeed, NumberLimits::Above(0));
        f.Optional("trails").List(p.trails, ReadTrail);
        if (p.bomb) {
            const JsonNode body = f["body"];
            body.Text(p.body, JsonNode::TextRule::NonEmpty);
            p.bodyPath = body.Path();
            f["damageRange"].Float(p.damageRange, NumberLimits::Above(0));
            ReadParticles(f.Optional("explosion"), p.explosion);
            ReadSound(f["sound"], p.sound);
        }
    });
}

struct File {
    FigureCatalogue catalogue;
    std::vector<Projectile> projectiles;
    bool read = false;
};

File Read(const SceneAssets& assets, std::vector<std::string>& errors) {
    File file;
    file.read = file.catalogue.Read(
        assets, kProjectilesFile,
        {{"projectiles", [&](const JsonNode& section) {
              section.Members([&](const std::string& name, const JsonNode& value) {
                  auto type = engine::EnumFromName<game::LongRangeWeaponType>(name);
                  // An unknown name adds no record, but the other members are still read.
                  if (!type) {
                      value.Fault("is a projectile named \"" + name + "\", not a LongRangeWeaponType name");
                      return;
                  }
                  // The reference is used only until the next emplace_back, which may move the
                  // records.
                  Projectile& p = file.projectiles.emplace_back();
                  p.name = name;
                  p.type = *type;
                  ReadProjectile(value, p);
              });
          }}},
        errors);
    return file;
}

std::vector<engine::Handle<engine::GameObject>> Trails(engine::Scene& scene, engine::GameObject& root, const Projectile& p,
                                                      const std::string& file, std::vector<std::string>& errors) {
    std::vector<engine::Handle<engine::GameObject>> out;
    for (const Trail& t : p.trails) {
        engine::GameObject* o = TemplateKit::Part(root, t.part, file, t.path, "a trail", errors);
        // A trail whose part is not found is left out, so the list can be shorter than the file's.
        if (!o) continue;
        if (t.particles) TemplateKit::AddParticles(scene, *o, "Particles", *t.particles);
        o->SetActive(false);
        out.emplace_back(*o);
    }
    return out;
}

engine::GameObject& Build(engine::Scene& scene, engine::GameObject& holder, File& file, TemplateKit& kit,
                          const Projectile& p, std::vector<std::string>& errors) {
    const std::string& where = file.catalogue.File();
    engine::GameObject& root = scene.CreateObject(p.name, &holder);
    const FigurePart model = file.catalogue.Resolve(p.look);
    // Resolve comes first, so that what it finds is in the catalogue when the catalogue reports.
    file.catalogue.Report(errors);
    // In flight, its shadow is the one of the projectile itself.
    AddUnitShadow(root, FigureCatalogue::Build(scene, root, model)).height = 0;
    if (!p.bomb) {
        auto& arrow = root.AddComponent<game::Arrow>();
        arrow.moveSpeed = p.moveSpeed;
        arrow.trails = Trails(scene, root, p, where, errors);
        return root;
    }
    auto& bomb = root.AddComponent<game::Bomb>();
    bomb.moveSpeed = p.moveSpeed;
    bomb.damageRange = p.damageRange;
    bomb.trails = Trails(scene, root, p, where, errors);
    bomb.body = TemplateKit::Part(root, p.body, where, p.bodyPath, "the rock itself", errors);
    engine::ParticleEmitter& blast = TemplateKit::AddParticles(scene, root, "Explosion", p.explosion);
    // The blast sits on an object of its own, so switching it off leaves the bomb itself active.
    blast.gameObject().SetActive(false);
    bomb.explosionEffect = &blast;
    bomb.bombSound = kit.AddSound(scene, root, "BombSound", p.sound, p.name + ".explosion", where, errors);
    return root;
}
}  // namespace

std::map<game::LongRangeWeaponType, const engine::GameObject*> BuildProjectileTemplates(engine::Scene& scene,
                                                                                       engine::GameObject& holder,
                                                                                       const SceneAssets& assets,
                                                                                       std::vector<std::string>& errors) {
    std::map<game::LongRangeWeaponType, const engine::GameObject*> out;
    File file = Read(assets, errors);
    if (!file.read) return out;
    TemplateKit kit(assets);
    // The map holds plain pointers to objects created in the scene under `holder`, so it must not
    // be used after they are gone.
    for (const Projectile& p : file.projectiles) out[p.type] = &Build(scene, holder, file, kit, p, errors);
    file.catalogue.Report(errors);
    return out;
}

std::set<game::LongRangeWeaponType> ProjectileTemplateKinds(const SceneAssets& assets, std::vector<std::string>& errors) {
    File file = Read(assets, errors);
    std::set<game::LongRangeWeaponType> kinds;
    // Types are listed even if their look has faults, so the caller has to look at `errors` as
    // well.
    for (const Projectile& p : file.projectiles) {
        file.catalogue.Resolve(p.look);
        kinds.insert(p.type);
    }
    file.catalogue.Report(errors);
    return kinds;
}

}  // namespace scenes
