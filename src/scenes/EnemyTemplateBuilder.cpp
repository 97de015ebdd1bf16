/*
 * Turns the monster and boss files into template objects under a holder. Reading and building are
 * separate steps: ReadMonsters and ReadBosses fill plain Enemy records beside the figure catalogue
 * they refer to, and Build makes one record into an object with its components wired together.
 * BuildEnemyTemplates runs both steps, while BossTemplateNames and MonsterTemplateKinds stop after
 * reading and create no objects. The catalogue's Report comes last in each, after the looks have
 * been built or resolved.
 */
#include "scenes/EnemyTemplateBuilder.h"

#include "engine/data/EnumNames.h"
#include "engine/data/ShapeFields.h"
#include "engine/navigation/NavAgent.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/ShortRangeWeapon.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemySound.h"
#include "game/enemies/Enemy_Boss.h"
#include "game/enemies/Enemy_Monster.h"
#include "scenes/FigureCatalogue.h"
#include "scenes/TemplateKit.h"

namespace scenes {
namespace {
using engine::JsonNode;
using engine::NumberLimits;
using Fields = JsonNode::Fields;

constexpr const char* kMonstersFile = "templates/Monsters.json";
constexpr const char* kBossesFile = "templates/Bosses.json";
// ReadUnit is given these role names and Build looks the sounds up by the same texts, so a role
// renamed here must be renamed there too.
const std::vector<std::string> kSoundRoles = {"attack", "damage", "moving"};
// Used both as the keys of a family's sizes and as the endings of the kind names, so they must
// match the names of EnemyMonsterType.
constexpr std::array<const char*, 3> kSizes = {"Small", "Medium", "Big"};

// One template as read, before any object exists. The initial values stay in place for optional
// fields that the file leaves out.
struct Enemy {
    std::string name;  // the template's: "Monster01_Small", "Boss01"
    std::string path;
    UnitEntry unit;
    float health = 100, armour = 0;
    float damage = 10, attackRange = 2, attackSpeed = 1;
    float movementSpeed = 3, radius = 0.5f, soldierAwarenessDistance = 12;
    // bladePath is where the blade was written, so a fault found while building points at the
    // right entry: the family's for an inherited blade, the size's for its own.
    std::string blade, bladePath;
    float detectionLimit = 3;
    engine::Color burnedMaterial{0.22f, 0.18f, 0.16f, 1};
    engine::ParticleEmitter blood;
};

// An enemy's fields; with `overriding` (a size over its family) each may be left out.
void ReadEnemyFields(Fields& f, Enemy& e, bool overriding) {
    // Indexing asks for a required field, Optional for one that may be absent, in which case the
    // value already in `out` stays. That is how a size inherits from its family.
    auto num = [&](const char* name, float& out, const NumberLimits& limits) {
        (overriding ? f.Optional(name) : f[name]).Float(out, limits);
    };
    ReadUnit(f, e.unit, kSoundRoles, overriding);
    num("health", e.health, NumberLimits::Above(0));
    num("armour", e.armour, NumberLimits::AtLeast(0));
    num("damage", e.damage, NumberLimits::AtLeast(0));
    num("attackRange", e.attackRange, NumberLimits::Above(0));
    num("attackSpeed", e.attackSpeed, NumberLimits::Above(0));
    num("movementSpeed", e.movementSpeed, NumberLimits::Above(0));
    // Optional in both modes, like detectionLimit, burnedMaterial and blood below, so a boss may
    // leave these out too.
    f.Optional("radius").Float(e.radius, NumberLimits::Above(0));
    num("soldierAwarenessDistance", e.soldierAwarenessDistance, NumberLimits::Above(0));
    // Both texts change only when the field is present; otherwise a size would lose the blade and
    // path copied from its family.
    if (const JsonNode blade = overriding ? f.Optional("blade") : f["blade"]; blade.IsPresent()) {
        blade.Text(e.blade, JsonNode::TextRule::NonEmpty);
        e.bladePath = blade.Path();
    }
    f.Optional("detectionLimit").Float(e.detectionLimit, NumberLimits::Above(0));
    engine::OptionalColor(f, "burnedMaterial", e.burnedMaterial);
    ReadParticles(f.Optional("blood"), e.blood);
}

// The starting record for a family or a boss. Its blood settings are in place before the file's
// optional "blood" entry is read over them.
Enemy DefaultEnemy() {
    Enemy e;
    e.blood.burst = 14;
    e.blood.maxParticles = 32;
    e.blood.lifetime = 0.45f;
    e.blood.speed = 3.2f;
    e.blood.spreadAngle = 70;
    e.blood.gravity = {0, -9, 0};
    e.blood.startSize = 0.2f;
    e.blood.endSize = 0.04f;
    e.blood.startColor = {0.85f, 0.08f, 0.06f, 1};
    e.blood.endColor = {0.45f, 0.02f, 0.02f, 0};
    e.blood.emitRadius = 0.25f;
    return e;
}

// The records' looks are resolved against this catalogue, so the two travel together. `read` holds
// the catalogue's verdict on the file; when it is false, BuildEnemyTemplates builds nothing from
// it.
struct File {
    FigureCatalogue catalogue;
    std::vector<Enemy> enemies;
    bool read = false;
};

File ReadMonsters(const SceneAssets& assets, std::vector<std::string>& errors) {
    File file;
    file.read = file.catalogue.Read(
        assets, kMonstersFile,
        {{"monsters", [&](const JsonNode& section) {
              section.Members([&](const std::string& family, const JsonNode& value) {
                  // Values common to the family's sizes. With health 50 here and 120 under "Big",
                  // the Small and Medium records get 50 and the Big one 120.
                  Enemy shared = DefaultEnemy();
                  shared.unit.look.path = value.Path();
                  std::vector<std::pair<std::string, JsonNode>> sizes;
                  value.Object(shared, [&](Fields& f, Enemy& e) {
                      // Read as overriding although this is the family, since a field missing here
                      // may still be given by the sizes.
                      ReadEnemyFields(f, e, true);
                      // The size entries are only gathered here; the loop below copies `shared`
                      // once it is complete.
                      for (const char* size : kSizes) sizes.emplace_back(size, f[size]);
                  });
                  if (!value.Value() || !value.Value()->is_object()) return;
                  for (const auto& [size, node] : sizes) {
                      const std::string name = family + "_" + size;
                      // Family "Monster01" gives Monster01_Small, Monster01_Medium and
                      // Monster01_Big. Names outside the enum are not stored, and later code
                      // relies on this when it converts a name without testing the result. The
                      // break gives a wrong family one fault instead of three.
                      if (!engine::EnumFromName<game::EnemyMonsterType>(name)) {
                          value.Fault("is a family " + std::string("\"") + family +
                                      "\", whose kinds are not monster kinds (Monster01 .. Monster09)");
                          break;
                      }
                      // An absent size is faulted and skipped, and the family's other sizes are
                      // still read.
                      if (!node.IsPresent()) {
                          node.Expect(false, "");
                          continue;
                      }
                      Enemy e = shared;
                      e.name = name;
                      e.path = node.Path();
                      // Replaces the path copied from the family, so that faults of this look name
                      // the size's entry.
                      e.unit.look.path = node.Path();
                      node.Object(e, [](Fields& f, Enemy& e) { ReadEnemyFields(f, e, true); });
                      // Figure, animator and blade can be checked only now, after the merge,
                      // because either level may supply them. The fault carries the family's path,
                      // the place where one entry would serve all its sizes.
                      if (e.unit.look.figure.empty() && !e.unit.look.ownFigure)
                          node.Member("figure").WithPath(value.Path() + ".figure").Expect(false, "");
                      if (!e.unit.animator) node.Member("animator").WithPath(value.Path() + ".animator").Expect(false, "");
                      if (e.blade.empty()) node.Member("blade").WithPath(value.Path() + ".blade").Expect(false, "");
                      file.enemies.push_back(std::move(e));
                  }
              });
          }}},
        errors);
    return file;
}

File ReadBosses(const SceneAssets& assets, std::vector<std::string>& errors) {
    File file;
    file.read = file.catalogue.Read(assets, kBossesFile,
                                    {{"bosses", [&](const JsonNode& section) {
                                          section.Members([&](const std::string& name, const JsonNode& value) {
                                              Enemy e = DefaultEnemy();
                                              e.name = name;
                                              e.path = value.Path();
                                              e.unit.look.path = value.Path();
                                              // A boss has no family to inherit from, so its
                                              // fields are read as required ones. Its name is free
                                              // text, not an enum value.
                                              value.Object(e, [](Fields& f, Enemy& e) { ReadEnemyFields(f, e, false); });
                                              file.enemies.push_back(std::move(e));
                                          });
                                      }}},
                                    errors);
    return file;
}

engine::GameObject& Build(engine::Scene& scene, engine::GameObject& holder, File& file, TemplateKit& kit, const Enemy& e,
                          bool boss, std::vector<std::string>& errors) {
    const std::string& where = file.catalogue.File();
    engine::GameObject& root = scene.CreateObject(e.name, &holder);
    // Comes before the components because they take their bars, renderers, hit flash, animator and
    // sounds from its result.
    TemplateKit::Unit u = kit.BuildUnit(scene, root, file.catalogue, e.unit, e.name, errors);

    auto& health = root.AddComponent<game::EnemyHealth>();
    health.isBoss = boss;
    health.health = e.health;
    health.armour = e.armour;
    health.healthBar = u.bars.health;
    health.armourBar = u.bars.armour;
    for (engine::MeshRenderer* r : u.figure.bodyRenderers) health.skinnedMeshRenderer.emplace_back(*r);
    health.initialMaterial = {1, 1, 1, 1};
    health.burnedMaterial = e.burnedMaterial;
    health.hitFlash = u.hitFlash;
    // Only monsters get a blood emitter. It sits at 0.6 of the figure's top, so at height 1.2 for
    // a top of 2.
    if (!boss) {
        engine::ParticleEmitter& blood =
            TemplateKit::AddParticles(scene, root, "Blood", e.blood, {0, u.figure.top * 0.6f, 0});
        health.bloodParticle = &blood;
    }
    auto& attack = root.AddComponent<game::EnemyAttack>();
    attack.damageAmount = e.damage;
    attack.attackRange = e.attackRange;
    attack.attackSpeed = e.attackSpeed;
    auto& agent = root.AddComponent<engine::NavAgent>();
    // The agent and EnemyMovement are given the same speed; a change to one source value reaches
    // both.
    agent.speed = e.movementSpeed;
    agent.radius = e.radius;
    auto& movement = root.AddComponent<game::EnemyMovement>();
    movement.agent = &agent;
    movement.movementSpeed = e.movementSpeed;
    movement.soldierAwarenessDistance = e.soldierAwarenessDistance;
    auto& animation = root.AddComponent<game::EnemyAnimation>();
    animation.animator = u.animator;
    auto& sound = root.AddComponent<game::EnemySound>();
    sound.attackSound = u.sounds["attack"];
    sound.damageSound = u.sounds["damage"];
    sound.movingSound = u.sounds["moving"];
    auto& weapon = root.AddComponent<game::ShortRangeWeapon>();
    weapon.owner = game::OwnerType::ENEMY;
    weapon.detectionLimit = e.detectionLimit;
    // The blade is searched for only if the look was found; otherwise a missing figure would also
    // be reported as a missing blade. Without a blade the template is still finished, but its
    // ShortRangeWeapon is given no MeleeWeapon.
    if (engine::GameObject* blade =
            u.lookFound ? TemplateKit::Part(root, e.blade, where, e.bladePath, "its striking part", errors) : nullptr) {
        auto& m = blade->AddComponent<game::MeleeWeapon>();
        m.isBossWeapon = boss;
        weapon.weapon = &m;
        // The blade starts switched off in the template; only this part is deactivated, not the
        // enemy.
        blade->SetActive(false);
    }
    // Both enemy classes are handled as EnemyUnit, so the links below are written once. A
    // component added above must also be linked here if the unit is to reach it.
    game::EnemyUnit* unit = nullptr;
    if (boss) {
        auto& b = root.AddComponent<game::Enemy_Boss>();
        b.templateName = e.name;
        unit = &b;
    } else {
        auto& m = root.AddComponent<game::Enemy_Monster>();
        // Dereferenced without a test because ReadMonsters stores only names that are in the enum.
        m.type = *engine::EnumFromName<game::EnemyMonsterType>(e.name);
        unit = &m;
    }
    unit->enemyHealth = &health;
    unit->enemyAttack = &attack;
    unit->enemyAnimation = &animation;
    unit->enemyMovement = &movement;
    unit->enemySound = &sound;
    unit->weapon = &weapon;
    return root;
}
}  // namespace

EnemyTemplates BuildEnemyTemplates(engine::Scene& scene, engine::GameObject& holder, const SceneAssets& assets,
                                   std::vector<std::string>& errors) {
    EnemyTemplates out;
    TemplateKit kit(assets);  // one for both files: a controller they share is read, and faulted, once
    // Building comes before Report, so what the catalogue notes while the figures are built is
    // reported as well. A fault in the monster file does not stop the bosses from being built.
    if (File file = ReadMonsters(assets, errors); file.read) {
        for (const Enemy& e : file.enemies)
            out.monsters[*engine::EnumFromName<game::EnemyMonsterType>(e.name)] =
                &Build(scene, holder, file, kit, e, false, errors);
        file.catalogue.Report(errors);
    }
    if (File file = ReadBosses(assets, errors); file.read) {
        for (const Enemy& e : file.enemies) out.bosses[e.name] = &Build(scene, holder, file, kit, e, true, errors);
        file.catalogue.Report(errors);
    }
    return out;
}

// Resolves the looks without a scene, so figure faults show up at the configuration check. A boss
// with a faulty look still counts as existing, which avoids a second fault from LevelData for the
// same cause.
std::set<std::string> BossTemplateNames(const SceneAssets& assets, std::vector<std::string>& errors) {
    File file = ReadBosses(assets, errors);
    std::set<std::string> names;
    for (const Enemy& e : file.enemies) {
        file.catalogue.Resolve(e.unit.look);
        names.insert(e.name);
    }
    file.catalogue.Report(errors);
    return names;
}

// Works like BossTemplateNames, but gives enum values. A size missing from its family is not in
// the set, so a wave that uses it is faulted by CheckConfigTemplates.
std::set<game::EnemyMonsterType> MonsterTemplateKinds(const SceneAssets& assets, std::vector<std::string>& errors) {
    File file = ReadMonsters(assets, errors);
    std::set<game::EnemyMonsterType> kinds;
    for (const Enemy& e : file.enemies) {
        file.catalogue.Resolve(e.unit.look);
        kinds.insert(*engine::EnumFromName<game::EnemyMonsterType>(e.name));
    }
    file.catalogue.Report(errors);
    return kinds;
}

}  // namespace scenes
