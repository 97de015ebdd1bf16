// The benchmark's scenes (see BenchScenes.h).
#include "BenchScenes.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/BillboardBar.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Shape.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"

namespace bench {
namespace {
using engine::Color;
using engine::Shape;
using engine::Vec3;

Shape& AddShape(engine::GameObject& o, Shape::Kind kind, Color color, Vec3 size, Vec3 offset, Vec3 rotation = {}) {
    auto& s = o.AddComponent<Shape>();
    s.kind = kind;
    s.color = color;
    s.size = size;
    s.offset = offset;
    s.rotation = rotation;
    return s;
}

void Soldier(engine::Scene& scene, engine::GameObject& parent, int i, Vec3 at) {
    static const Color kinds[] = {{0.2f, 0.45f, 0.9f, 1}, {0.85f, 0.2f, 0.2f, 1}, {0.95f, 0.75f, 0.2f, 1},
                                  {0.3f, 0.7f, 0.3f, 1}, {0.6f, 0.3f, 0.8f, 1}};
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
    bar.fillAmount = 0.35f + 0.6f * std::fmod(i * 0.37f, 1.0f);
}

void Monster(engine::Scene& scene, engine::GameObject& parent, int i, Vec3 at) {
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

void Effect(engine::Scene& scene, engine::GameObject& parent, int i, Vec3 at) {
    auto& o = scene.CreateObject("Effect" + std::to_string(i), &parent);
    o.transform().SetPosition(at);
    auto& e = o.AddComponent<engine::ParticleEmitter>();
    e.maxParticles = 48;
    e.rate = 40;
    e.looping = true;
    e.playOnCreate = true;
    e.seed = static_cast<std::uint32_t>(i + 1);
    if (i % 2) {  // dust
        e.startColor = {0.85f, 0.75f, 0.55f, 0.9f};
        e.endColor = {0.85f, 0.75f, 0.55f, 0};
        e.speed = 1.5f;
        e.gravity = {0, 0.5f, 0};
    }
}
}  // namespace

void BuildBattlefield(engine::Scene& scene, int units) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.transform().SetPosition({0, 15, -13});
    camera.transform().LookAt({0, 0, 9});
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.fieldOfView = 55;
    cam.backgroundColor = {0.78f, 0.9f, 1.0f, 1};

    auto& field = scene.CreateObject("Playfield");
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
    for (int i = 0; i < soldiers; ++i) Soldier(scene, army, i, {-9.0f + (i % 10) * 2.0f, 0, (i / 10) * 1.6f});
    for (int i = 0; i < monsters; ++i)
        Monster(scene, enemies, i, {-10.0f + (i % 10) * 2.2f, 0, 20.0f + (i / 10) * 2.0f});
    auto& effects = scene.CreateObject("Effects");
    for (int i = 0; i < 8; ++i) Effect(scene, effects, i, {-8.0f + i * 2.3f, 0.5f, 17.0f});
}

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
        nlohmann::json root = {{"name", "Canvas"},
                               {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                                         {"size", {1080, 1920}}}}};
        canvas = &engine::Layout::Build(scene, nullptr, root, "hud", errors);
    }

    using nlohmann::json;
    auto rect = [](double ax, double ay, double x, double y, double w, double h) {
        return json{{"anchor", {ax, ay}}, {"pos", {x, y}}, {"size", {w, h}}};
    };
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
        for (int s = 0; s < 3; ++s)
            slots.push_back({{"name", "Slot" + std::to_string(s)}, {"rect", rect(0.2 + 0.3 * s, 0.18, 0, 0, 80, 80)},
                             {"image", {{"sprite", "DieFace" + std::to_string(1 + (c + s) % 6)}, {"radius", 16}}}});
        slots.push_back({{"name", "Picture"}, {"rect", rect(0.5, 0.62, 0, 0, 240, 220)},
                         {"image", {{"sprite", c == 1 ? "Castle" : "Crown"}}}});
        slots.push_back({{"name", "Name"}, {"rect", rect(0.5, 0.92, 0, 0, 290, 60)},
                         {"text", {{"text", c == 0 ? "Archer" : (c == 1 ? "Catapult" : "Knight")}, {"size", 44},
                                   {"color", "#3E2F1CFF"}, {"bold", true}}}});
        kids.push_back({{"name", "Card" + std::to_string(c)}, {"rect", rect(0.2 + 0.3 * c, 0.45, 0, 0, 310, 460)},
                        {"image", {{"sprite", "Panel"}, {"radius", 26}, {"shadow", true}}},
                        {"children", slots}});
    }
    for (int d = 0; d < 6; ++d)
        kids.push_back({{"name", "Die" + std::to_string(d)}, {"rect", rect(0.12 + 0.15 * d, 0.26, 0, 0, 130, 130)},
                        {"image", {{"sprite", "DieFace" + std::to_string(d + 1)}, {"radius", 26}, {"shadow", true}}}});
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
    hud["children"] = kids;
    engine::Layout::Build(scene, canvas, hud, "hud", errors);
    if (!errors.empty()) throw std::runtime_error(errors.front());
}

}  // namespace bench
