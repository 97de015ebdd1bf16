// The benchmark's scenes (see BenchScenes.h).
#include "BenchScenes.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/BillboardBar.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Shape.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"

namespace bench {
namespace {
using engine::Color;
using engine::Shape;
using engine::Vec3;

// Fields that have no parameter here, such as flatShading, keep Shape's defaults, so a caller that
// needs them changed edits the returned copy before baking it.
Shape Piece(Shape::Kind kind, Color color, Vec3 size, Vec3 offset = {}, Vec3 rotation = {}, int segments = 8) {
    Shape s;
    s.kind = kind;
    s.color = color;
    s.size = size;
    s.offset = offset;
    s.rotation = rotation;
    s.segments = segments;
    return s;
}
// Takes the list by value so that callers can pass a braced list of pieces. The result is shared
// and const: one baked mesh can hang on many renderers and none of them can alter it.
std::shared_ptr<const engine::Mesh> Bake(std::vector<Shape> shapes) { return engine::Mesh::FromShapes(shapes); }

// A unit's look as the templates will hold it: eight posed parts, each a mesh of its own at its
// joint, shared by every unit of the kind.
struct Part {
    // Becomes the object's name, and Unit compares it to choose the part's swing. A renamed leg,
    // arm, head or weapon still draws but loses its pose.
    const char* name;
    // Where the part's object sits under "Model". The pieces of the mesh are offset from this
    // point, so rotating the object turns the part about its joint and not about its middle.
    Vec3 joint;
    std::shared_ptr<const engine::Mesh> mesh;
};
using Look = std::vector<Part>;

// The kind's colour goes on the legs, sleeves, torso and hat; skin, steel, wood and boots are the
// same for all kinds. Both legs share one mesh and so do both arms, so eight parts need six
// meshes, and five kinds need 30.
Look SoldierLook(Color kind) {
    const Color skin{0.98f, 0.82f, 0.66f, 1}, steel{0.75f, 0.75f, 0.8f, 1}, wood{0.55f, 0.35f, 0.2f, 1},
                boots{0.3f, 0.22f, 0.15f, 1};
    using K = Shape::Kind;
    // The offsets are negative in y because the joint is the hip: the leg hangs below it and
    // swings from its top.
    auto leg = Bake({Piece(K::Box, kind, {0.22f, 0.45f, 0.24f}, {0, -0.22f, 0}),
                     Piece(K::Box, boots, {0.24f, 0.12f, 0.32f}, {0, -0.45f, 0.04f})});
    // The empty braces stand for the rotation, to reach the last argument: six segments in place
    // of Piece's eight.
    auto arm = Bake({Piece(K::Cylinder, kind, {0.16f, 0.45f, 0.16f}, {0, -0.2f, 0}, {}, 6),
                     Piece(K::Sphere, skin, {0.14f, 0.14f, 0.14f}, {0, -0.45f, 0}, {}, 6)});
    // The parts are siblings, so the weapon does not follow the arm that holds it. Its joint is
    // placed at the hand instead: ArmR sits at y 1.0 and its hand 0.45 lower, which gives the
    // weapon's 0.55. Moving an arm's joint means moving the weapon's too.
    return {{"LegL", {-0.14f, 0.5f, 0}, leg},
            {"LegR", {0.14f, 0.5f, 0}, leg},
            {"Torso", {0, 0.5f, 0}, Bake({Piece(K::Cylinder, kind, {0.6f, 0.55f, 0.45f}, {0, 0.28f, 0}),
                                          Piece(K::Box, wood, {0.62f, 0.08f, 0.47f}, {0, 0.05f, 0})})},
            {"Head", {0, 1.1f, 0}, Bake({Piece(K::Sphere, skin, {0.42f, 0.42f, 0.42f}, {0, 0.2f, 0}),
                                         Piece(K::Cone, kind, {0.46f, 0.3f, 0.46f}, {0, 0.5f, 0})})},
            {"ArmL", {-0.38f, 1.0f, 0}, arm},
            {"ArmR", {0.38f, 1.0f, 0}, arm},
            {"Weapon", {0.38f, 0.55f, 0.1f}, Bake({Piece(K::Box, steel, {0.06f, 0.06f, 0.9f}, {0, 0, 0.35f}),
                                                   Piece(K::Box, wood, {0.2f, 0.05f, 0.05f})})},
            {"Shield", {-0.45f, 0.75f, 0.1f}, Bake({Piece(K::Cylinder, wood, {0.5f, 0.06f, 0.5f}, {}, {0, 0, 90}, 10),
                                                    Piece(K::Sphere, steel, {0.12f, 0.12f, 0.12f}, {0.04f, 0, 0})})}};
}

// Takes no colour, since one look serves all monsters; they differ by the scale that Monster sets.
// Again eight parts use six meshes, the legs and the arms being shared.
Look MonsterLook() {
    const Color skin{0.45f, 0.65f, 0.25f, 1}, horn{0.95f, 0.95f, 0.85f, 1}, club{0.45f, 0.3f, 0.2f, 1},
                eye{1, 0.9f, 0.2f, 1};
    using K = Shape::Kind;
    auto leg = Bake({Piece(K::Cylinder, skin, {0.3f, 0.5f, 0.3f}, {0, -0.25f, 0}, {}, 6)});
    auto arm = Bake({Piece(K::Box, skin, {0.22f, 0.6f, 0.22f}, {0, -0.28f, 0})});
    auto glow = Piece(K::Sphere, eye, {0.1f, 0.1f, 0.1f}, {0.12f, 0.3f, 0.28f}, {}, 6);
    // Must come before the copy below, so that both eyes get smooth shading.
    glow.flatShading = false;
    auto glow2 = glow;
    // Mirrors the second eye across the middle of the face, from x 0.12 to -0.12.
    glow2.offset.x = -0.12f;
    // The eyes are baked into the head and turn with it. The horns are a part of their own, and
    // Unit has no swing for that name, so they stay still when the head turns.
    return {{"LegL", {-0.22f, 0.5f, 0}, leg},
            {"LegR", {0.22f, 0.5f, 0}, leg},
            {"Body", {0, 0.5f, 0}, Bake({Piece(K::Box, skin, {0.9f, 0.8f, 0.7f}, {0, 0.4f, 0})})},
            {"Head", {0, 1.3f, 0.05f}, Bake({Piece(K::Sphere, skin, {0.65f, 0.6f, 0.6f}, {0, 0.25f, 0}), glow, glow2})},
            {"Horns", {0, 1.65f, 0}, Bake({Piece(K::Cone, horn, {0.14f, 0.3f, 0.14f}, {0.2f, 0.1f, 0}, {0, 0, -15}),
                                           Piece(K::Cone, horn, {0.14f, 0.3f, 0.14f}, {-0.2f, 0.1f, 0}, {0, 0, 15})})},
            {"ArmL", {-0.55f, 1.1f, 0}, arm},
            {"ArmR", {0.55f, 1.1f, 0}, arm},
            {"Club", {0.55f, 0.6f, 0.2f}, Bake({Piece(K::Cylinder, club, {0.15f, 1.1f, 0.15f}, {0, 0, 0.3f}, {60, 0, 0})})}};
}

// A posed unit: its parts turned at their joints as a walk or a swing would turn them.
engine::GameObject& Unit(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Look& look,
                         Vec3 at, int i) {
    // Makes ten objects per unit: the unit, its "Model" and eight parts. The unit's own object is
    // returned so that the caller can scale or turn the whole figure and add a bar to it.
    auto& o = scene.CreateObject(name, &parent);
    o.transform().SetPosition(at);
    auto& model = scene.CreateObject("Model", &o);
    // A fixed pose per unit, from -1 to 1, taken from its index: the crowd looks out of step, yet
    // the same scene comes out on each run. Unit 0 gets 0 and stands straight; unit 1 gets about
    // 0.64.
    float phase = std::sin(i * 0.7f);
    for (const Part& p : look) {
        auto& part = scene.CreateObject(p.name, &model);
        part.transform().SetLocalPosition(p.joint);
        // A string_view makes the comparisons below compare characters; with the bare pointers
        // they would compare addresses.
        std::string_view n = p.name;
        // Opposite limbs go together, as in a walk. For unit 1, LegL and ArmR turn about 16
        // degrees and LegR and ArmL about -16.
        float swing = n == "LegL" || n == "ArmR" ? 25 * phase : (n == "LegR" || n == "ArmL" ? -25 * phase : 0);
        // Replaces the 0 chosen above for a held weapon, which tilts between -70 and -10 degrees;
        // for unit 1 it is about -21.
        if (n == "Weapon" || n == "Club") swing = -40 + 30 * phase;
        part.transform().SetLocalEulerAngles({swing, n == "Head" ? 10 * phase : 0, 0});
        auto& r = part.AddComponent<engine::MeshRenderer>();
        r.mesh = p.mesh;
        // The renderers belong to the parts, so the flash and the burnt tint are set on all eight
        // parts of a chosen unit. Both tests can hold at once: unit 0 flashes and is burnt.
        if (i % 9 == 0) r.overlay.a = 0.5f;                    // just hit: flashing
        if (i % 13 == 0) r.tint = {0.35f, 0.3f, 0.28f, 1};    // burnt
    }
    return o;
}

// Kinds are dealt out in turn, so kinds must not be empty. With five kinds, soldiers 0, 5 and 10
// look alike and share their meshes.
void Soldier(engine::Scene& scene, engine::GameObject& parent, const std::vector<Look>& kinds, int i, Vec3 at) {
    auto& o = Unit(scene, parent, "Soldier" + std::to_string(i), kinds[i % kinds.size()], at, i);
    auto& bar = o.AddComponent<engine::BillboardBar>();
    bar.offset = {0, 2.1f, 0};
    bar.size = {1.0f, 0.16f};
    // Spreads the bars between 0.35 and 0.95 without a random generator. Soldier 3: 3 * 0.37 =
    // 1.11, the fraction is 0.11, and the fill is about 0.42.
    bar.fillAmount = 0.35f + 0.6f * std::fmod(i * 0.37f, 1.0f);
    if (i % 4 == 0) {  // a hit's trailing fill
        bar.effectVisible = true;
        // Reads fillAmount, so it must follow the line that sets it. Soldier 4 has a fill of about
        // 0.64 and a trailing fill of about 0.79.
        bar.SetEffectAmount(bar.fillAmount + 0.15f);
    }
}

void Monster(engine::Scene& scene, engine::GameObject& parent, const Look& look, int i, Vec3 at) {
    // The test for 7 comes first and wins where both apply: monster 21 gets 1.8, not 1.3. Monsters
    // 3, 6 and 9 get 1.3, and 1, 2 and 4 get 1.0.
    float scale = i % 7 == 0 ? 1.8f : (i % 3 == 0 ? 1.3f : 1.0f);  // Big, Medium, Small
    auto& o = Unit(scene, parent, "Monster" + std::to_string(i), look, at, i);
    o.transform().SetLocalScale({scale, scale, scale});
    // The look is modelled facing +z, with its eyes and club on that side. The half turn makes the
    // monsters face the soldiers, who start at z 0 while the monsters start at z 20.
    o.transform().SetEulerAngles({0, 180, 0});
    auto& bar = o.AddComponent<engine::BillboardBar>();
    // The height follows the monster's scale (2.2, 2.86 or 3.96), while the bar's size below is
    // the same for all three.
    bar.offset = {0, 2.2f * scale, 0};
    bar.size = {1.1f, 0.16f};
    bar.fillColor = {0.9f, 0.25f, 0.2f, 1};
    bar.fillAmount = 0.2f + 0.8f * std::fmod(i * 0.61f, 1.0f);
}

// The units as the soldier templates still make them: a few shapes on the unit's own object, which
// the renderer draws as placed unit primitives.
Shape& AddShape(engine::GameObject& o, Shape::Kind kind, Color color, Vec3 size, Vec3 offset, Vec3 rotation = {}) {
    // Each call adds one more Shape to the same object, so a figure is built by calling this
    // repeatedly. The reference is returned for settings that have no parameter; the battlefield
    // below uses it to set segments, which otherwise keep Shape's default and not Piece's eight.
    auto& s = o.AddComponent<Shape>();
    s.kind = kind;
    s.color = color;
    s.size = size;
    s.offset = offset;
    s.rotation = rotation;
    return s;
}

// One object with five shapes and a bar, where Unit makes ten objects. There are no joints, so the
// offsets are measured from the unit's own origin and the figure has no pose.
void ShapeSoldier(engine::Scene& scene, engine::GameObject& parent, int i, Vec3 at) {
    static const Color kinds[] = {{0.2f, 0.45f, 0.9f, 1}, {0.85f, 0.2f, 0.2f, 1}, {0.95f, 0.75f, 0.2f, 1},
                                  {0.3f, 0.7f, 0.3f, 1}, {0.6f, 0.3f, 0.8f, 1}};
    // The 5 is the length of the table above and must change with it. The colours and their order
    // match the kinds in BuildBattlefield.
    Color c = kinds[i % 5];
    auto& o = scene.CreateObject("Soldier" + std::to_string(i), &parent);
    o.transform().SetPosition(at);
    AddShape(o, Shape::Kind::Cylinder, c, {0.7f, 0.9f, 0.7f}, {0, 0.45f, 0});
    AddShape(o, Shape::Kind::Sphere, {0.98f, 0.82f, 0.66f, 1}, {0.5f, 0.5f, 0.5f}, {0, 1.15f, 0});
    AddShape(o, Shape::Kind::Cone, c, {0.55f, 0.35f, 0.55f}, {0, 1.5f, 0});
    AddShape(o, Shape::Kind::Box, {0.75f, 0.75f, 0.8f, 1}, {0.08f, 0.08f, 1.0f}, {0.45f, 0.6f, 0.3f}, {-20, 0, 0});
    AddShape(o, Shape::Kind::Box, {0.55f, 0.35f, 0.2f, 1}, {0.1f, 0.6f, 0.45f}, {-0.42f, 0.55f, 0.1f});
    auto& bar = o.AddComponent<engine::BillboardBar>();
    bar.offset = {0, 2.1f, 0};
    bar.size = {1.0f, 0.16f};
    // The same formula as in Soldier, so soldier i has the same fill in both battlefields, here
    // without the trailing fill.
    bar.fillAmount = 0.35f + 0.6f * std::fmod(i * 0.37f, 1.0f);
}

void ShapeMonster(engine::Scene& scene, engine::GameObject& parent, int i, Vec3 at) {
    // The same rule as in Monster; change both together, or the two battlefields will no longer
    // hold the same mix of sizes.
    float scale = i % 7 == 0 ? 1.8f : (i % 3 == 0 ? 1.3f : 1.0f);  // Big, Medium, Small
    auto& o = scene.CreateObject("Monster" + std::to_string(i), &parent);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale({scale, scale, scale});
    o.transform().SetEulerAngles({0, 180, 0});
    Color skin{0.45f, 0.65f, 0.25f, 1};
    AddShape(o, Shape::Kind::Box, skin, {0.9f, 1.0f, 0.7f}, {0, 0.6f, 0});
    AddShape(o, Shape::Kind::Sphere, skin, {0.65f, 0.6f, 0.6f}, {0, 1.35f, 0.05f});
    AddShape(o, Shape::Kind::Cone, {0.95f, 0.95f, 0.85f, 1}, {0.14f, 0.3f, 0.14f}, {0.2f, 1.7f, 0}, {0, 0, -15});
    AddShape(o, Shape::Kind::Cone, {0.95f, 0.95f, 0.85f, 1}, {0.14f, 0.3f, 0.14f}, {-0.2f, 1.7f, 0}, {0, 0, 15});
    AddShape(o, Shape::Kind::Cylinder, {0.45f, 0.3f, 0.2f, 1}, {0.15f, 1.1f, 0.15f}, {0.55f, 0.7f, 0.3f}, {60, 0, 0});
    auto& bar = o.AddComponent<engine::BillboardBar>();
    bar.offset = {0, 2.2f * scale, 0};
    bar.size = {1.1f, 0.16f};
    bar.fillColor = {0.9f, 0.25f, 0.2f, 1};
    bar.fillAmount = 0.2f + 0.8f * std::fmod(i * 0.61f, 1.0f);
}

// Arrows and stones in flight between the lines.
void Projectile(engine::Scene& scene, engine::GameObject& parent, const std::shared_ptr<const engine::Mesh>& mesh,
                int i) {
    auto& o = scene.CreateObject("Projectile" + std::to_string(i), &parent);
    // Steps that do not divide the range scatter the projectiles over x from -10 to 10 and z from
    // 2 to 20, the same way on each run. Number 10 lands at x -6.3, z 13.3.
    float x = -10.0f + std::fmod(i * 2.37f, 20.0f), z = 2.0f + std::fmod(i * 1.13f, 18.0f);
    // The height follows half a sine wave over 18 units of z: about 1.9 at z 2 and 3.5 at z 9.
    // Beyond z 18 the sine turns negative, but at z 20 the height is still about 0.15, above the
    // ground.
    o.transform().SetPosition({x, 1.0f + 2.5f * std::sin(z / 18.0f * 3.14159f), z});
    // Pitch stays between -30 and 30 degrees and yaw between -10 and 10. Number 5 gets -5 and 5.
    o.transform().SetEulerAngles({-30 + std::fmod(i * 17.0f, 60.0f), std::fmod(i * 7.0f, 20.0f) - 10, 0});
    o.AddComponent<engine::MeshRenderer>().mesh = mesh;
}

void Effect(engine::Scene& scene, engine::GameObject& parent, int i, Vec3 at) {
    auto& o = scene.CreateObject("Effect" + std::to_string(i), &parent);
    o.transform().SetPosition(at);
    auto& e = o.AddComponent<engine::ParticleEmitter>();
    e.maxParticles = 48;
    e.rate = 40;
    // Looping and starting on creation keep the effect going with no game code to trigger it.
    e.looping = true;
    e.playOnCreate = true;
    // A different fixed seed per emitter: the effects do not move in unison, and a run can be
    // repeated. Adding 1 keeps the first seed from being 0.
    e.seed = static_cast<std::uint32_t>(i + 1);
    // Odd effects become dust that drifts upwards, as its gravity is positive in y, and fades by
    // alpha alone, since both colours are otherwise equal. Even effects keep the emitter's default
    // look, so eight effects split four and four.
    if (i % 2) {  // dust
        e.startColor = {0.85f, 0.75f, 0.55f, 0.9f};
        e.endColor = {0.85f, 0.75f, 0.55f, 0};
        e.speed = 1.5f;
        e.gravity = {0, 0.5f, 0};
    }
}
}  // namespace

// Nothing here is random, so equal arguments give an equal scene. The looks and meshes are baked
// once, before the units; the renderers share ownership of the meshes, which therefore outlive the
// local lists.
void BuildBattlefield(engine::Scene& scene, int units, int projectiles) {
    auto& camera = scene.CreateObject("Main Camera");
    // Behind and above the army, looking over it towards the enemies. The position is set first
    // because the direction to the target depends on it.
    camera.transform().SetPosition({0, 15, -13});
    camera.transform().LookAt({0, 0, 9});
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.fieldOfView = 55;
    cam.backgroundColor = {0.78f, 0.9f, 1.0f, 1};

    // The scenery, baked into one mesh as the game's scene builder does.
    std::vector<Shape> field;
    field.push_back(Piece(Shape::Kind::Plane, {0.45f, 0.72f, 0.32f, 1}, {70, 1, 90}, {0, 0, 10}));
    // A strip along the middle of the field, raised a little so that its top does not lie level
    // with the ground plane.
    field.push_back(Piece(Shape::Kind::Box, {0.6f, 0.5f, 0.35f, 1}, {8, 0.1f, 90}, {0, 0.02f, 10}));
    for (int m = 0; m < 14; ++m) {
        float side = m % 2 ? 1.0f : -1.0f;
        // Integer division puts two mountains at each depth, one per side. For m = 3: the right
        // side, z = -6 + 1 * 8 = 2, height 5 + 111 % 5 = 6, and x = 20 + 39 % 6 = 23.
        float z = -6.0f + (m / 2) * 8.0f;
        float h = 5 + (m * 37 % 5);
        field.push_back(
            Piece(Shape::Kind::Cone, {0.55f, 0.5f, 0.45f, 1}, {8, h, 8}, {side * (20 + (m * 13 % 6)), h / 2, z}, {}, 6));
        field.push_back(Piece(Shape::Kind::Cone, {0.97f, 0.97f, 1.0f, 1}, {2.6f, h / 3, 2.6f},
                              {side * (20 + (m * 13 % 6)), h - h / 6, z}, {}, 6));
    }
    // All 30 shapes, the ground, the strip and two cones per mountain, end up on a single
    // renderer.
    scene.CreateObject("Playfield").AddComponent<engine::MeshRenderer>().mesh = engine::Mesh::FromShapes(field);

    std::vector<Look> soldierKinds;
    for (Color c : {Color{0.2f, 0.45f, 0.9f, 1}, Color{0.85f, 0.2f, 0.2f, 1}, Color{0.95f, 0.75f, 0.2f, 1},
                    Color{0.3f, 0.7f, 0.3f, 1}, Color{0.6f, 0.3f, 0.8f, 1}})
        soldierKinds.push_back(SoldierLook(c));
    const Look monster = MonsterLook();
    auto& army = scene.CreateObject("Army");
    auto& enemies = scene.CreateObject("Enemies");
    // An odd count gives the extra unit to the monsters: 101 makes 50 soldiers and 51 monsters.
    int soldiers = units / 2, monsters = units - soldiers;
    // Rows of ten, filled from the front of the index; i / 10 must stay an integer division, or
    // the rows would slant. Soldier 23 stands at x -3, z 3.2.
    for (int i = 0; i < soldiers; ++i)
        Soldier(scene, army, soldierKinds, i, {-9.0f + (i % 10) * 2.0f, 0, (i / 10) * 1.6f});
    // The same rows with wider gaps, growing away from the army: monster 23 stands at x -3.4, z
    // 24.
    for (int i = 0; i < monsters; ++i)
        Monster(scene, enemies, monster, i, {-10.0f + (i % 10) * 2.2f, 0, 20.0f + (i / 10) * 2.0f});

    using K = Shape::Kind;
    // The arrow lies along z. Its cone is turned 90 degrees about x to point that way, at the
    // front end, with the feathers at the back.
    auto arrow = Bake({Piece(K::Box, {0.55f, 0.35f, 0.2f, 1}, {0.05f, 0.05f, 0.8f}),
                       Piece(K::Cone, {0.75f, 0.75f, 0.8f, 1}, {0.1f, 0.16f, 0.1f}, {0, 0, 0.45f}, {90, 0, 0}, 4),
                       Piece(K::Box, {0.95f, 0.95f, 0.9f, 1}, {0.16f, 0.02f, 0.14f}, {0, 0, -0.35f})});
    auto stone = Bake({Piece(K::Sphere, {0.5f, 0.48f, 0.45f, 1}, {0.35f, 0.3f, 0.32f}, {}, {}, 6)});
    auto& flying = scene.CreateObject("Projectiles");
    // Every fifth projectile, starting with number 0, is a stone: 300 projectiles are 60 stones
    // and 240 arrows, drawn from two shared meshes.
    for (int i = 0; i < projectiles; ++i) Projectile(scene, flying, i % 5 ? arrow : stone, i);

    auto& effects = scene.CreateObject("Effects");
    for (int i = 0; i < 8; ++i) Effect(scene, effects, i, {-8.0f + i * 2.3f, 0.5f, 17.0f});
}

// Repeats the camera, scenery, formation and effects of BuildBattlefield with the same numbers; a
// change to one needs the same change in the other if their timings are to be compared. It differs
// in drawing shapes directly, with no baked meshes, and in having no projectiles.
void BuildShapeBattlefield(engine::Scene& scene, int units) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.transform().SetPosition({0, 15, -13});
    camera.transform().LookAt({0, 0, 9});
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.fieldOfView = 55;
    cam.backgroundColor = {0.78f, 0.9f, 1.0f, 1};
    auto& field = scene.CreateObject("Playfield");
    // The scenery is 30 separate Shape components on one object here, not one baked mesh.
    AddShape(field, Shape::Kind::Plane, {0.45f, 0.72f, 0.32f, 1}, {70, 1, 90}, {0, 0, 10});
    AddShape(field, Shape::Kind::Box, {0.6f, 0.5f, 0.35f, 1}, {8, 0.1f, 90}, {0, 0.02f, 10});
    for (int m = 0; m < 14; ++m) {
        float side = m % 2 ? 1.0f : -1.0f;
        float z = -6.0f + (m / 2) * 8.0f;
        float h = 5 + (m * 37 % 5);
        AddShape(field, Shape::Kind::Cone, {0.55f, 0.5f, 0.45f, 1}, {8, h, 8}, {side * (20 + (m * 13 % 6)), h / 2, z})
            .segments = 6;
        AddShape(field, Shape::Kind::Cone, {0.97f, 0.97f, 1.0f, 1}, {2.6f, h / 3, 2.6f},
                 {side * (20 + (m * 13 % 6)), h - h / 6, z})
            .segments = 6;
    }
    auto& army = scene.CreateObject("Army");
    auto& enemies = scene.CreateObject("Enemies");
    int soldiers = units / 2, monsters = units - soldiers;
    for (int i = 0; i < soldiers; ++i) ShapeSoldier(scene, army, i, {-9.0f + (i % 10) * 2.0f, 0, (i / 10) * 1.6f});
    for (int i = 0; i < monsters; ++i)
        ShapeMonster(scene, enemies, i, {-10.0f + (i % 10) * 2.2f, 0, 20.0f + (i / 10) * 2.0f});
    auto& effects = scene.CreateObject("Effects");
    for (int i = 0; i < 8; ++i) Effect(scene, effects, i, {-8.0f + i * 2.3f, 0.5f, 17.0f});
}

// Throws std::runtime_error on failure. A file that does not load throws at once, while layout
// errors are collected over all the builds and checked at the end, so the scene may already hold
// part of the interface when the exception leaves.
void BuildInterface(engine::Scene& scene, const std::string& assetsDir, bool overMenu) {
    std::vector<std::string> errors;
    engine::GameObject* canvas = nullptr;
    if (overMenu) {
        for (const char* file : {"MainMenu.json", "OptionsPanel.json"}) {
            nlohmann::json j;
            std::string error;
            if (!engine::Layout::LoadFile(assetsDir + "/scenes/" + file, j, error)) throw std::runtime_error(error);
            for (const auto& e : j["elements"]) engine::Layout::Build(scene, nullptr, e, file, errors);
        }
        // The options panel's elements are roots of their file: put them on the menu's canvas.
        canvas = scene.Find("Canvas");
        for (const char* name : {"OptionsButton", "OptionsPanel"})
            if (engine::GameObject* o = scene.Find(name)) o->transform().SetParent(&canvas->transform(), false);
    } else {
        // Equal anchors make the size absolute: a canvas of 1080 by 1920 placed from its lower
        // corner.
        nlohmann::json root = {{"name", "Canvas"},
                               {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                                         {"size", {1080, 1920}}}}};
        canvas = &engine::Layout::Build(scene, nullptr, root, "hud", errors);
    }

    using nlohmann::json;
    // Places a box by an anchor, given as a fraction of its parent, plus an offset and a size. The
    // top bar below, with anchor (0.5, 1) and offset -90, hangs centred under the upper edge.
    auto rect = [](double ax, double ay, double x, double y, double w, double h) {
        return json{{"anchor", {ax, ay}}, {"pos", {x, y}}, {"size", {w, h}}};
    };
    // Anchors at opposite corners with no extra size stretch the Hud over its whole canvas, so its
    // children's anchors are fractions of the canvas.
    json hud = {{"name", "Hud"}, {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}}};
    json kids = json::array();
    kids.push_back({{"name", "TopBar"}, {"rect", rect(0.5, 1, 0, -90, 1040, 150)},
                    {"image", {{"color", "#1E3A5CD8"}, {"radius", 50}, {"shadow", true}}},
                    {"children", {{{"name", "Coin"}, {"rect", rect(0, 0.5, 90, 0, 100, 100)}, {"image", {{"sprite", "Coin"}}}},
                                  {{"name", "Money"}, {"rect", rect(0, 0.5, 260, 0, 220, 90)},
                                   {"text", {{"text", "12,450"}, {"size", 56}, {"color", "#FFFFFFFF"}, {"bold", true}}}},
                                  {{"name", "Wave"}, {"rect", rect(1, 0.5, -250, 0, 420, 44)},
                                   {"slider", {{"value", 0.6}, {"fill", "#FFC53DFF"}, {"background", "#0F2540FF"}}}}}}});
    for (int c = 0; c < 3; ++c) {
        json slots = json::array();
        // Anchors at 0.2, 0.5 and 0.8 of the card's width. The faces shift by one from card to
        // card: card 0 shows 1, 2, 3 and card 2 shows 3, 4, 5.
        for (int s = 0; s < 3; ++s)
            slots.push_back({{"name", "Slot" + std::to_string(s)}, {"rect", rect(0.2 + 0.3 * s, 0.18, 0, 0, 80, 80)},
                             {"image", {{"sprite", "DieFace" + std::to_string(1 + (c + s) % 6)}, {"radius", 16}}}});
        slots.push_back({{"name", "Picture"}, {"rect", rect(0.5, 0.62, 0, 0, 240, 220)},
                         {"image", {{"sprite", c == 1 ? "Castle" : "Crown"}}}});
        slots.push_back({{"name", "Name"}, {"rect", rect(0.5, 0.92, 0, 0, 290, 60)},
                         {"text", {{"text", c == 0 ? "Archer" : (c == 1 ? "Catapult" : "Knight")}, {"size", 44},
                                   {"color", "#3E2F1CFF"}, {"bold", true}}}});
        // On a canvas 1080 wide the cards' centres are 324 apart, and at 310 wide they leave a gap
        // of 14; a wider card would overlap its neighbour.
        kids.push_back({{"name", "Card" + std::to_string(c)}, {"rect", rect(0.2 + 0.3 * c, 0.45, 0, 0, 310, 460)},
                        {"image", {{"sprite", "Panel"}, {"radius", 26}, {"shadow", true}}},
                        {"children", slots}});
    }
    // The tray shows faces 1 to 6 once each. At 1080 wide the dice are 162 apart and 130 wide.
    for (int d = 0; d < 6; ++d)
        kids.push_back({{"name", "Die" + std::to_string(d)}, {"rect", rect(0.12 + 0.15 * d, 0.26, 0, 0, 130, 130)},
                        {"image", {{"sprite", "DieFace" + std::to_string(d + 1)}, {"radius", 26}, {"shadow", true}}}});
    // The button has no settings of its own; json::object() states outright that its value is an
    // empty object.
    kids.push_back({{"name", "RollButton"}, {"rect", rect(0.3, 0.16, 0, 0, 380, 130)},
                    {"image", {{"sprite", "ButtonGreen"}, {"radius", 44}, {"shadow", true}}}, {"button", json::object()},
                    {"text", {{"text", "Roll"}, {"size", 60}, {"color", "#FFFFFFFF"}, {"bold", true}}}});
    kids.push_back({{"name", "EndTurnButton"}, {"rect", rect(0.7, 0.16, 0, 0, 380, 130)},
                    {"image", {{"sprite", "ButtonYellow"}, {"radius", 44}, {"shadow", true}}}, {"button", json::object()},
                    {"text", {{"text", "End turn"}, {"size", 56}, {"color", "#FFFFFFFF"}, {"bold", true}}}});
    kids.push_back({{"name", "Tutorial"}, {"rect", rect(0.5, 0.72, 0, 0, 900, 220)},
                    {"image", {{"color", "#FFFFFFF0"}, {"radius", 40}, {"border", 5}, {"borderColor", "#FFC53DFF"},
                               {"shadow", true}}},
                    {"children", {{{"name", "Message"}, {"rect", rect(0.5, 0.5, 0, 0, 820, 200)},
                                   {"text", {{"text", "Drag a die onto a slot of a card. Fill every slot and the card "
                                                      "joins your army as a new soldier!"},
                                             {"size", 42}, {"color", "#3E2F1CFF"}}}}}}});
    // Copies the list, so this must come after the last push_back; a child added to kids later
    // would not reach the Hud.
    hud["children"] = kids;
    engine::Layout::Build(scene, canvas, hud, "hud", errors);
    // Reports the first error alone, which may come from the menu's files as well as from the Hud.
    if (!errors.empty()) throw std::runtime_error(errors.front());
}

}  // namespace bench
