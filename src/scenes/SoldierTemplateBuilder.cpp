// The soldier templates from their data file (see SoldierTemplateBuilder.h). The catalogue reads
// the file in full first, so that the configuration check and the scene report the same faults;
// building then turns each entry into its objects and wires its components.
#include "scenes/SoldierTemplateBuilder.h"

#include "engine/data/FloatText.h"
#include "engine/data/ShapeFields.h"
#include "engine/input/Collider.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "game/army/ArrowMan.h"
#include "game/army/HorseArcher.h"
#include "game/army/HorseMelee.h"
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

constexpr const char* kSoldiersFile = "templates/Soldiers.json";  // in the assets folder
// The names under which ReadUnit takes the sounds; Build fetches them by the same words, so a
// change here must be made there too.
const std::vector<std::string> kSoundRoles = {"attack", "damage", "moving", "death"};

// The order must match kClassNames below: a class is found by its index in that list and cast to
// this type, and cast back to name it in faults.
enum class UnitClass { SoldierUnit, ArrowMan, MeleeMan, Unit_Machine, HorseArcher, HorseMelee };
constexpr std::array<std::string_view, 6> kClassNames = {"SoldierUnit", "ArrowMan",    "MeleeMan",
                                                         "Unit_Machine", "HorseArcher", "HorseMelee"};
// Units that stand still are in the way of the horses: this much of the ground per footprint column.
constexpr float kStandingObstacleRadius = 0.6f;

// Present for a unit that moves by navigation. Without it Build makes the unit an obstacle
// instead.
struct AgentSettings {
    float speed = 6;
    float radius = 0.5f;
    float angularSpeed = 360;
    bool steerByHeading = false;
    bool avoidObstacles = false;
};

// A horse's: the rider's part (resting at local zero, turned to targets), how fast it rides, and
// the marker shown while a tap would send it out.
struct CavalrySettings {
    // The second string of each pair is the place in the file where the part was named, kept so
    // that a part missing from the built figure can be reported there.
    std::string rider, riderPath;
    float movementSpeed = 6;
    std::string marker, markerPath;
};

struct ColliderSettings {
    Vec3 center;
    Vec3 size{1, 1, 1};
};

// One record for both sorts of weapon: a set type means ranged, a filled blade means melee. Build
// tests them in that order.
struct WeaponEntry {
    std::string path;
    std::optional<game::LongRangeWeaponType> type;  // ranged
    std::string launcher, launcherPath;
    bool isPermanent = false;
    int trailIndex = 0;
    std::string blade, bladePath;  // melee
    float detectionLimit = 3;
};

// One entry of the file as plain values. It is read in full before any object exists, so the
// configuration check can use it without building a scene. The optional blocks record whether the
// entry had them, which decides the components that Build adds.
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
    std::optional<CavalrySettings> cavalry;
};

// The presence of "type" decides which other fields are read, so a ranged weapon is never asked
// for a blade nor a melee one for a launcher.
void ReadWeapon(const JsonNode& n, WeaponEntry& w) {
    w.path = n.Path();
    n.Object(w, [](Fields& f, WeaponEntry& w) {
        if (const JsonNode type = f.Optional("type"); type.IsPresent()) {
            game::LongRangeWeaponType t{};
            // A type that cannot be read leaves the weapon neither ranged nor melee, and Build
            // then adds no weapon component for it.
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
    // Comparing floats exactly works because 1 and 2 have exact values; 1.5 × 1 is refused, and so
    // is 2 × 1, since the longer side must be the length.
    const bool ok =
        (s.width == 1 && s.length == 1) || (s.width == 1 && s.length == 2) || (s.width == 2 && s.length == 2);
    if (!ok)
        soldier.Fault("has a footprint (width × length) of " + engine::FloatText(s.width) + " × " +
                      engine::FloatText(s.length) + ", must be 1 × 1, 1 × 2 or 2 × 2");
}

// The class and the weapon go together: shooters and machines have a ranged weapon, melee men a
// blade, a plain unit none.
void CheckClass(const JsonNode& soldier, const Soldier& s) {
    // Both are false without a weapon, which is why a missing weapon gets its own test in each
    // case below.
    const bool ranged = s.weapon && s.weapon->type;
    const bool melee = s.weapon && !s.weapon->type && !s.weapon->blade.empty();
    const std::string cls(kClassNames[static_cast<std::size_t>(s.unitClass)]);
    switch (s.unitClass) {
        case UnitClass::ArrowMan:
        case UnitClass::HorseArcher:
        case UnitClass::Unit_Machine:
            if (s.weapon && !ranged) soldier.Fault("is a " + cls + " with a melee weapon, must have a ranged one {\"type\": ...}");
            // Reported at the path the weapon would have, so that the message points to the
            // missing field and not to the soldier as a whole.
            if (!s.weapon) soldier.Member("weapon").WithPath(s.path + ".weapon").Expect(false, "");
            break;
        case UnitClass::MeleeMan:
        case UnitClass::HorseMelee:
            if (s.weapon && !melee) soldier.Fault("is a " + cls + " with a ranged weapon, must have a blade {\"blade\": ...}");
            if (!s.weapon) soldier.Member("weapon").WithPath(s.path + ".weapon").Expect(false, "");
            break;
        case UnitClass::SoldierUnit: break;
    }
    // A horse needs more than its class: the cavalry block gives its speed and rider, and the
    // first of the further animators becomes the rider's. The main animator moves the horse
    // itself.
    const bool horse = s.unitClass == UnitClass::HorseArcher || s.unitClass == UnitClass::HorseMelee;
    if (horse && !s.cavalry) soldier.Member("cavalry").WithPath(s.path + ".cavalry").Expect(false, "");
    if (horse && s.unit.animators.empty())
        soldier.Member("animators").WithPath(s.path + ".animators").Expect(false, "the rider's animator");
    // The classes other than the plain unit are handed the main animation driver in Build, which
    // exists only if there is an animator.
    if (s.unitClass != UnitClass::SoldierUnit && !s.unit.animator)
        soldier.Member("animator").WithPath(s.path + ".animator").Expect(false, "");
}

// Reads one entry and then checks the fields against each other. Faults do not stop the reading,
// so one run can list several of them; fields that fail or are absent leave the defaults of
// Soldier.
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
                    // The index in kClassNames is the value of the class.
                    s.unitClass = static_cast<UnitClass>(i);
                    found = true;
                }
            if (!found) cls.Fault("is " + cls.Shown() + ", not a unit class (ArrowMan, MeleeMan, HorseArcher, HorseMelee, Unit_Machine or SoldierUnit)");
        }
        // The look, bars, animators and sounds sit beside the soldier's own fields in the same
        // object, so they are read from the same set of fields.
        ReadUnit(f, s.unit, kSoundRoles);
        // The optional is filled before its contents are read, so a weapon block with faults still
        // counts as present in CheckClass.
        if (const JsonNode weapon = f.Optional("weapon"); weapon.IsPresent()) ReadWeapon(weapon, s.weapon.emplace());
        // No limits are given for the footprint here, since its two sides are valid only as a
        // pair; CheckFootprint judges them together.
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
                af.Optional("angularSpeed").Float(a.angularSpeed, NumberLimits::Above(0));
                af.Optional("steerByHeading").Bool(a.steerByHeading);
                af.Optional("avoidObstacles").Bool(a.avoidObstacles);
            });
        if (const JsonNode cavalry = f.Optional("cavalry"); cavalry.IsPresent())
            cavalry.Object(s.cavalry.emplace(), [](Fields& cf, CavalrySettings& c) {
                const JsonNode rider = cf["rider"];
                rider.Text(c.rider, JsonNode::TextRule::NonEmpty);
                c.riderPath = rider.Path();
                cf["movementSpeed"].Float(c.movementSpeed, NumberLimits::Above(0));
                if (const JsonNode marker = cf.Optional("marker"); marker.IsPresent()) {
                    marker.Text(c.marker, JsonNode::TextRule::NonEmpty);
                    c.markerPath = marker.Path();
                }
            });
        if (const JsonNode collider = f.Optional("collider"); collider.IsPresent())
            collider.Object(s.collider.emplace(), [](Fields& cf, ColliderSettings& c) {
                engine::OptionalVec3(cf, "center", c.center);
                // Indexing asks for the size as a required field, unlike the center; its value is
                // then read by the helper made for sizes.
                if (cf["size"].IsPresent()) engine::OptionalSize(cf, "size", c.size);
            });
    });
    // An entry that is not an object has only defaults, and checking those would add misleading
    // faults about its class to the real one.
    if (n.Value() && n.Value()->is_object()) {
        CheckFootprint(n, s);
        CheckClass(n, s);
    }
}

// The result of one reading: the shared looks, the soldiers in the order they were read, and
// whether the file could be used.
struct SoldiersFile {
    FigureCatalogue catalogue;
    std::vector<Soldier> soldiers;
    bool read = false;
};

// Shared by the scene and the configuration check. The section's function runs inside Read and
// fills the list through a reference to the local file, so it must not be kept beyond that call.
SoldiersFile ReadSoldiersFile(const SceneAssets& assets, std::vector<std::string>& errors) {
    SoldiersFile file;
    file.read = file.catalogue.Read(assets, kSoldiersFile,
                                    {{"soldiers", [&](const JsonNode& section) {
                                          section.Members([&](const std::string& name, const JsonNode& value) {
                                              // This reference holds only until the next entry is
                                              // added, which may move the list, so the entry is
                                              // filled completely within the call.
                                              Soldier& s = file.soldiers.emplace_back();
                                              s.name = name;
                                              ReadSoldier(value, s);
                                          });
                                      }}},
                                    errors);
    return file;
}

// Turns one entry into a template under the holder. The order matters: the figure is built first
// because its bars, sounds, animators and parts are wired into the components, then the weapon and
// the drivers are made, and the unit comes after them because it takes pointers to both.
// Navigation, the horse's extras and the collider close the work.
void Build(engine::Scene& scene, engine::GameObject& holder, SoldiersFile& file, TemplateKit& kit, const Soldier& s,
           std::vector<std::string>& errors) {
    const std::string& where = file.catalogue.File();
    engine::GameObject& root = scene.CreateObject(s.name, &holder);
    auto& locator = root.AddComponent<game::SoldierLocator>();
    locator.width = s.width;
    locator.length = s.length;
    locator.originOffset_z = s.originOffset_z;
    locator.priorityIndex = s.priorityIndex;

    // Gives back the pieces found in the built figure; lookFound tells whether there is a figure
    // in which parts can be searched.
    TemplateKit::Unit u = kit.BuildUnit(scene, root, file.catalogue, s.unit, s.name, errors);

    auto& health = root.AddComponent<game::SoldierHealth>();
    // Base and current start equal, so a unit begins with full health and armour.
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
    // Null entries are skipped, so the first driver in the list belongs to the first animator that
    // exists, which need not be the first one written. The drivers sit on the animators' own
    // objects, not on the root.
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
        // Without a figure no part could be found, and searching would add a second fault to the
        // one about the look. The same guard stands before the blade, the rider and the marker.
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
            // The striking end starts switched off, with its component already attached.
            blade->SetActive(false);
        }
    }

    // Each of the six classes sets this pointer, and it is used without a test further down, so a
    // new class needs a case here.
    game::SoldierUnit* unit = nullptr;
    switch (s.unitClass) {
        case UnitClass::SoldierUnit: unit = &root.AddComponent<game::SoldierUnit>(); break;
        case UnitClass::ArrowMan: {
            auto& a = root.AddComponent<game::ArrowMan>();
            a.soldierAnimation = main;
            // An archer uses at most one further driver; the others still get their attack speed
            // below.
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
        case UnitClass::HorseArcher: {
            auto& h = root.AddComponent<game::HorseArcher>();
            // The movement is a component of its own on the root, and its kind must suit the
            // rider: this one for the archer, the melee one in the next case. The shared horse
            // code below reaches it through Movement().
            h.soldierMovement = &root.AddComponent<game::SoldierArcherMovement>();
            h.weapon = ranged;
            unit = &h;
            break;
        }
        case UnitClass::HorseMelee: {
            auto& h = root.AddComponent<game::HorseMelee>();
            h.soldierMovement = &root.AddComponent<game::SoldierMeleeMovement>();
            h.weapon = melee;
            unit = &h;
            break;
        }
        case UnitClass::Unit_Machine: {
            auto& m = root.AddComponent<game::Unit_Machine>();
            m.machineAnimation = main;
            // A machine takes all the further drivers, one for each animator of its crew, where
            // the other classes use the first or none.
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
    // With an attackSpeed of 2 an archer's animators are set to 2, while a machine and its crew
    // stay at 1.
    const float animationSpeed = s.unitClass == UnitClass::Unit_Machine ? 1.0f : s.attackSpeed;
    if (main && main->animator) main->animator->SetFloat("attackSpeed", animationSpeed);
    for (game::SoldierAnimation* a : more)
        if (a->animator) a->animator->SetFloat("attackSpeed", animationSpeed);
    // The links common to all classes are set once here, through the base type, so the cases above
    // hold just what differs.
    unit->soldierHealth = &health;
    unit->soldierAttack = &attack;
    unit->soldierLocator = &locator;
    unit->soldierSound = &sound;
    // Stays null for a unit without an agent block; the horse's movement below is given this same
    // pointer, so the agent has to be made first.
    engine::NavAgent* agent = nullptr;
    if (s.agent) {
        agent = &root.AddComponent<engine::NavAgent>();
        agent->speed = s.agent->speed;
        agent->radius = s.agent->radius;
        agent->angularSpeed = s.agent->angularSpeed;
        agent->steerByHeading = s.agent->steerByHeading;
        agent->avoidObstacles = s.agent->avoidObstacles;
    } else {
        // A machine two columns wide blocks a radius of 0.6 × 2 = 1.2, a single man 0.6.
        root.AddComponent<engine::NavObstacle>().radius = kStandingObstacleRadius * s.width;
    }
    // Succeeds for both kinds of horse and gives null for the rest, so the wiring that horses
    // share is written once.
    if (auto* horse = dynamic_cast<game::CavalryUnit*>(unit)) {
        horse->cavalryAnimation = main;
        if (!more.empty()) horse->riderAnimation = more.front();
        // The speed and the rider come from the cavalry block and go to the movement, while the
        // animations and the marker belong to the unit.
        if (game::CavalryMovement* movement = horse->Movement()) {
            movement->agent = agent;
            if (s.cavalry) {
                movement->movementSpeed = s.cavalry->movementSpeed;
                if (u.lookFound)
                    movement->rider = TemplateKit::Part(root, s.cavalry->rider, where, s.cavalry->riderPath,
                                                        "the rider that turns to its targets", errors);
            }
        }
        // The marker is optional: an empty name means that none was given and is no fault.
        if (s.cavalry && !s.cavalry->marker.empty() && u.lookFound) {
            horse->tapMarker = TemplateKit::Part(root, s.cavalry->marker, where, s.cavalry->markerPath,
                                                 "the marker shown while a tap sends the horse out", errors);
            // Hidden in the template, so that copies start without it showing.
            if (horse->tapMarker) horse->tapMarker->SetActive(false);
        }
    }
    // The box is measured from the root, in the entry's own numbers. A unit without this block
    // gets no collider here.
    if (s.collider) {
        auto& collider = root.AddComponent<engine::Collider>();
        collider.shape = engine::Collider::Shape::Box;
        collider.center = s.collider->center;
        collider.size = s.collider->size;
    }
}
}  // namespace

// The kit serves all entries of one run. Faults in single entries do not hold back the others, so
// the list can cover the whole file.
void BuildSoldierTemplates(engine::Scene& scene, engine::GameObject& holder, const SceneAssets& assets,
                           std::vector<std::string>& errors) {
    SoldiersFile file = ReadSoldiersFile(assets, errors);
    // Nothing can be built from a file that was not read; its faults are already in the list.
    if (!file.read) return;
    TemplateKit kit(assets);
    for (const Soldier& s : file.soldiers) Build(scene, holder, file, kit, s, errors);
    // Comes last, after the building has made use of the catalogue.
    file.catalogue.Report(errors);
}

// The check without a scene: resolving each look takes the place of building it, so that the
// catalogue has met the same looks before it reports.
std::set<std::string> SoldierTemplateNames(const SceneAssets& assets, std::vector<std::string>& errors) {
    SoldiersFile file = ReadSoldiersFile(assets, errors);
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
    SoldiersFile file = ReadSoldiersFile(assets, ignored);
    std::map<std::string, std::optional<game::LongRangeWeaponType>> kinds;
    // A kind with a blade or with no weapon is listed too, with an empty value, so callers can
    // tell it from a name that the file does not have.
    for (const Soldier& s : file.soldiers) kinds[s.name] = s.weapon ? s.weapon->type : std::nullopt;
    (void)errors;
    return kinds;
}

}  // namespace scenes
