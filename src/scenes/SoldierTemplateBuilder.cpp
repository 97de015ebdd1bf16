// The soldier templates from their data file (see SoldierTemplateBuilder.h). The catalogue reads
// the file in full first, so that the configuration check and the scene report the same faults;
// building then turns each entry into its objects and wires its components.
#include "scenes/SoldierTemplateBuilder.h"

#include "engine/data/FloatText.h"
#include "engine/data/ShapeFields.h"
#include "engine/input/Collider.h"
#include "engine/navigation/NavAgent.h"
#include "game/army/ArrowMan.h"
#include "game/army/MeleeMan.h"
#include "game/army/SoldierAnimation.h"
#include "game/army/SoldierAttack.h"
#include "game/army/SoldierHealth.h"
#include "game/army/SoldierLocator.h"
#include "game/army/SoldierSound.h"
#include "game/army/SoldierUnit.h"
#include "game/army/Unit_Machine.h"
#include "game/combat/LongRangeWeapon.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/ShortRangeWeapon.h"
#include "scenes/FigureCatalogue.h"
#include "scenes/TemplateKit.h"

namespace scenes {
namespace {
using engine::JsonNode;
using engine::NumberLimits;
using engine::Vec3;
using Fields = JsonNode::Fields;

constexpr const char* kFile = "templates/Soldiers.json";  // in the assets folder
const std::vector<std::string> kSoundRoles = {"attack", "damage", "moving", "death"};

enum class UnitClass { SoldierUnit, ArrowMan, MeleeMan, Unit_Machine };
constexpr std::array<std::string_view, 4> kClassNames = {"SoldierUnit", "ArrowMan", "MeleeMan", "Unit_Machine"};

struct AgentSettings {
    float speed = 6;
    float radius = 0.5f;
};

struct ColliderSettings {
    Vec3 center;
    Vec3 size{1, 1, 1};
};

struct WeaponEntry {
    std::string path;
    std::optional<game::LongRangeWeaponType> type;  // ranged
    std::string launcher, launcherPath;
    bool isPermanent = false;
    int trailIndex = 0;
    std::string blade, bladePath;  // melee
    float detectionLimit = 3;
};

struct Soldier {
    std::string name;
    std::string path;
    UnitClass unitClass = UnitClass::SoldierUnit;
    std::string classPath;
    UnitEntry unit;
    std::optional<WeaponEntry> weapon;
    float width = 1, length = 1, originOffset_z = 0;
    int priorityIndex = 0;
    float healthAmount = 100, armourAmount = 0;
    float damageAmount = 10, attackRange = 10, attackSpeed = 1, enemyAwarenessDistance = 10;
    std::optional<AgentSettings> agent;
    std::optional<ColliderSettings> collider;
};

void ReadWeapon(const JsonNode& n, WeaponEntry& w) {
    w.path = n.Path();
    n.Object(w, [](Fields& f, WeaponEntry& w) {
        if (const JsonNode type = f.Optional("type"); type.IsPresent()) {
            game::LongRangeWeaponType t{};
            if (type.Enum(t)) w.type = t;
            const JsonNode launcher = f["launcher"];
            launcher.Text(w.launcher, JsonNode::TextRule::NonEmpty);
            w.launcherPath = launcher.Path();
            f.Optional("isPermanent").Bool(w.isPermanent);
            f.Optional("trailIndex").Int(w.trailIndex, NumberLimits::Between(0, 8));
        } else {
            const JsonNode blade = f["blade"];
            blade.Text(w.blade, JsonNode::TextRule::NonEmpty);
            w.bladePath = blade.Path();
            f.Optional("detectionLimit").Float(w.detectionLimit, NumberLimits::Above(0));
        }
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

// The class and the weapon go together: shooters and machines have a ranged weapon, melee men a
// blade, a plain unit none.
void CheckClass(const JsonNode& soldier, const Soldier& s) {
    const bool ranged = s.weapon && s.weapon->type;
    const bool melee = s.weapon && !s.weapon->type && !s.weapon->blade.empty();
    const std::string cls(kClassNames[static_cast<std::size_t>(s.unitClass)]);
    switch (s.unitClass) {
        case UnitClass::ArrowMan:
        case UnitClass::Unit_Machine:
            if (s.weapon && !ranged) soldier.Fault("is a " + cls + " with a melee weapon, must have a ranged one {\"type\": ...}");
            if (!s.weapon) soldier.Member("weapon").WithPath(s.path + ".weapon").Expect(false, "");
            break;
        case UnitClass::MeleeMan:
            if (s.weapon && !melee) soldier.Fault("is a MeleeMan with a ranged weapon, must have a blade {\"blade\": ...}");
            if (!s.weapon) soldier.Member("weapon").WithPath(s.path + ".weapon").Expect(false, "");
            break;
        case UnitClass::SoldierUnit: break;
    }
    if (s.unitClass != UnitClass::SoldierUnit && !s.unit.animator)
        soldier.Member("animator").WithPath(s.path + ".animator").Expect(false, "");
}

void ReadSoldier(const JsonNode& n, Soldier& s) {
    s.path = n.Path();
    s.unit.look.path = n.Path();
    n.Object(s, [&](Fields& f, Soldier& s) {
        const JsonNode cls = f["class"];
        s.classPath = cls.Path();
        std::string name;
        if (cls.Text(name, JsonNode::TextRule::NonEmpty)) {
            bool found = false;
            for (std::size_t i = 0; i < kClassNames.size(); ++i)
                if (kClassNames[i] == name) {
                    s.unitClass = static_cast<UnitClass>(i);
                    found = true;
                }
            if (!found) cls.Fault("is " + cls.Shown() + ", not a unit class (ArrowMan, MeleeMan, Unit_Machine or SoldierUnit)");
        }
        ReadUnit(f, s.unit, kSoundRoles);
        if (const JsonNode weapon = f.Optional("weapon"); weapon.IsPresent()) ReadWeapon(weapon, s.weapon.emplace());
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
                if (cf["size"].IsPresent()) engine::OptionalSize(cf, "size", c.size);
            });
    });
    if (n.Value() && n.Value()->is_object()) {
        CheckFootprint(n, s);
        CheckClass(n, s);
    }
}

struct File {
    FigureCatalogue catalogue;
    std::vector<Soldier> soldiers;
    bool read = false;
};

File Read(const SceneAssets& assets, std::vector<std::string>& errors) {
    File file;
    file.read = file.catalogue.Read(assets, kFile,
                                    {{"soldiers", [&](const JsonNode& section) {
                                          section.Members([&](const std::string& name, const JsonNode& value) {
                                              Soldier& s = file.soldiers.emplace_back();
                                              s.name = name;
                                              ReadSoldier(value, s);
                                          });
                                      }}},
                                    errors);
    return file;
}

void Build(engine::Scene& scene, engine::GameObject& holder, File& file, TemplateKit& kit, const Soldier& s,
           std::vector<std::string>& errors) {
    const std::string& where = file.catalogue.File();
    engine::GameObject& root = scene.CreateObject(s.name, &holder);
    auto& locator = root.AddComponent<game::SoldierLocator>();
    locator.width = s.width;
    locator.length = s.length;
    locator.originOffset_z = s.originOffset_z;
    locator.priorityIndex = s.priorityIndex;

    TemplateKit::Unit u = kit.BuildUnit(scene, root, file.catalogue, s.unit, s.name, errors);

    auto& health = root.AddComponent<game::SoldierHealth>();
    health.baseHealthAmount = health.currentHealthAmount = s.healthAmount;
    health.baseArmourAmount = health.currentArmourAmount = s.armourAmount;
    health.healthBar = u.bars.health;
    health.armourBar = u.bars.armour;
    health.hitFlash = u.hitFlash;
    auto& attack = root.AddComponent<game::SoldierAttack>();
    attack.damageAmount = s.damageAmount;
    attack.attackRange = s.attackRange;
    attack.attackSpeed = s.attackSpeed;
    attack.enemyAwarenessDistance = s.enemyAwarenessDistance;
    auto& sound = root.AddComponent<game::SoldierSound>();
    sound.attackSound = u.sounds["attack"];
    sound.damageSound = u.sounds["damage"];
    sound.movingSound = u.sounds["moving"];
    sound.deathSound = u.sounds["death"];

    // The animation drivers: the root's, then one per further animator on its own part.
    game::SoldierAnimation* main = nullptr;
    if (u.animator) {
        main = &root.AddComponent<game::SoldierAnimation>();
        main->animator = u.animator;
    }
    std::vector<game::SoldierAnimation*> more;
    for (engine::Animator* a : u.animators) {
        if (!a) continue;
        auto& drive = a->gameObject().AddComponent<game::SoldierAnimation>();
        drive.animator = a;
        more.push_back(&drive);
    }

    game::LongRangeWeapon* ranged = nullptr;
    game::ShortRangeWeapon* melee = nullptr;
    if (s.weapon && s.weapon->type) {
        ranged = &root.AddComponent<game::LongRangeWeapon>();
        ranged->type = *s.weapon->type;
        ranged->isPermanent = s.weapon->isPermanent;
        ranged->trailIndex = s.weapon->trailIndex;
        if (u.lookFound)
            ranged->launcherPoint = TemplateKit::Part(root, s.weapon->launcher, where, s.weapon->launcherPath,
                                                  "where its projectiles leave", errors);
    } else if (s.weapon && !s.weapon->blade.empty()) {
        melee = &root.AddComponent<game::ShortRangeWeapon>();
        melee->owner = game::OwnerType::PLAYER;
        melee->detectionLimit = s.weapon->detectionLimit;
        if (engine::GameObject* blade = u.lookFound ? TemplateKit::Part(root, s.weapon->blade, where, s.weapon->bladePath,
                                                                        "its weapon's striking end", errors)
                                                    : nullptr) {
            melee->weapon = &blade->AddComponent<game::MeleeWeapon>();
            blade->SetActive(false);
        }
    }

    game::SoldierUnit* unit = nullptr;
    switch (s.unitClass) {
        case UnitClass::SoldierUnit: unit = &root.AddComponent<game::SoldierUnit>(); break;
        case UnitClass::ArrowMan: {
            auto& a = root.AddComponent<game::ArrowMan>();
            a.soldierAnimation = main;
            if (!more.empty()) a.soldierAnimation2 = more.front();
            a.weapon = ranged;
            unit = &a;
            break;
        }
        case UnitClass::MeleeMan: {
            auto& m = root.AddComponent<game::MeleeMan>();
            m.soldierAnimation = main;
            m.weapon = melee;
            unit = &m;
            break;
        }
        case UnitClass::Unit_Machine: {
            auto& m = root.AddComponent<game::Unit_Machine>();
            m.machineAnimation = main;
            for (auto* crew : more) m.soldierAnimations.emplace_back(*crew);
            m.weapon = ranged;
            unit = &m;
            break;
        }
    }
    // A kind without an upgrade record fights with these: the weapon carries the template's damage
    // and range, its attack animations play at its attack speed (a machine's at 1).
    if (ranged) {
        ranged->damageAmount = s.damageAmount;
        ranged->hitRange = s.attackRange;
    }
    if (melee) {
        melee->damageAmount = s.damageAmount;
        melee->attackRange = s.attackRange;
    }
    const float animationSpeed = s.unitClass == UnitClass::Unit_Machine ? 1.0f : s.attackSpeed;
    if (main && main->animator) main->animator->SetFloat("attackSpeed", animationSpeed);
    for (game::SoldierAnimation* a : more)
        if (a->animator) a->animator->SetFloat("attackSpeed", animationSpeed);
    unit->soldierHealth = &health;
    unit->soldierAttack = &attack;
    unit->soldierLocator = &locator;
    unit->soldierSound = &sound;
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
}
}  // namespace

void BuildSoldierTemplates(engine::Scene& scene, engine::GameObject& holder, const SceneAssets& assets,
                           std::vector<std::string>& errors) {
    File file = Read(assets, errors);
    if (!file.read) return;
    TemplateKit kit(assets);
    for (const Soldier& s : file.soldiers) Build(scene, holder, file, kit, s, errors);
    file.catalogue.Report(errors);
}

std::set<std::string> SoldierTemplateNames(const SceneAssets& assets, std::vector<std::string>& errors) {
    File file = Read(assets, errors);
    std::set<std::string> names;
    for (const Soldier& s : file.soldiers) {
        file.catalogue.Resolve(s.unit.look);
        names.insert(s.name);
    }
    file.catalogue.Report(errors);
    return names;
}

std::map<std::string, std::optional<game::LongRangeWeaponType>> SoldierProjectileKinds(const SceneAssets& assets,
                                                                                        std::vector<std::string>& errors) {
    std::vector<std::string> ignored;  // reported by SoldierTemplateNames
    File file = Read(assets, ignored);
    std::map<std::string, std::optional<game::LongRangeWeaponType>> kinds;
    for (const Soldier& s : file.soldiers) kinds[s.name] = s.weapon ? s.weapon->type : std::nullopt;
    (void)errors;
    return kinds;
}

}  // namespace scenes
