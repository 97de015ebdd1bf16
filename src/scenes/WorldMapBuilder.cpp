/*
 * Builds the world map: a top-down camera over a sea, and a flat world-space canvas that carries
 * waves, shores and countries. A look file gives the colours, the camera and a list of slots, the
 * configuration gives the countries, and country i takes slot i. Builder holds what the steps
 * share; its ReadLookFile must succeed before any other step but Panels, because the rest use the
 * look and its document unchecked. Places are kept in world x and z and pass through OnCanvas on
 * their way to the canvas. The conquer manager and map controller exist from the start, so the
 * result holds both even when the look is faulty and the map is left out.
 */
#include "scenes/WorldMapBuilder.h"

#include <cmath>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/data/DataFaults.h"
#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"
#include "engine/graphics/Shape.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfig.h"
#include "game/meta/ConquerManager.h"
#include "game/meta/Country.h"
#include "game/meta/MapController.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/InterfaceAnimator.h"
#include "scenes/PanelLayout.h"
#include "scenes/SceneAssets.h"

namespace scenes {
namespace {
using engine::JsonNode;

constexpr const char* kLookFile = "scenes/WorldMapLook.json";
constexpr const char* kPanelsFile = "scenes/MapPanels.json";

// The map's look: colours, camera, drag, the country element and the places countries take.
struct MapLook {
    struct Slot {
        engine::Vec2 pos;  // world x, z
        std::string sprite;
    };
    engine::Color standart, conqured, targeted;
    float fieldOfView = 50;
    engine::Vec3 cameraRotation{90, 0, 0};
    engine::Color sea{0.24f, 0.6f, 0.91f, 1};
    float seaSize = 400;
    float cameraMovementSpeed = 1, cameraPosition_y = 20;
    engine::Vec2 limitMargin;
    // World units per canvas unit. At 0.01 a slot at world x 3 lies at 300 on the canvas, and the
    // canvas's scale brings it back to 3.
    float unitsPerPixel = 0.01f;
    std::string animator;
    engine::Color shoreColor{1, 1, 1, 1};
    // Multiplies the country element's size: at 1.1 a country of 200 by 100 gets a shore of 220 by
    // 110, which shows 10 units at the sides and 5 above and below.
    float shoreScale = 1.1f;
    std::vector<Slot> slots;
    std::string waveSprite;
    engine::Vec2 waveSize{90, 30};
    engine::Color waveColor{1, 1, 1, 0.5f};
    std::vector<engine::Vec2> waves;
};

// Checks the whole file in one pass, so that all its faults are reported together. ReadLookFile
// judges success by the messages and not by the returned value.
bool ReadLook(const nlohmann::json& document, const std::string& file, MapLook& look, engine::DataFaults& faults) {
    using Fields = JsonNode::Fields;
    using engine::NumberLimits;
    return JsonNode::Root(document, file, faults).Object(look, [](Fields& f, MapLook& l) {
        f["colors"].Object(l, [](Fields& c, MapLook& l) {
            engine::OptionalColor(c, "standart", l.standart);
            engine::OptionalColor(c, "conqured", l.conqured);
            engine::OptionalColor(c, "targeted", l.targeted);
        });
        f["camera"].Object(l, [](Fields& c, MapLook& l) {
            c.Optional("fieldOfView").Float(l.fieldOfView, NumberLimits::Between(1, 170));
            engine::OptionalVec3(c, "rotation", l.cameraRotation);
            engine::OptionalColor(c, "background", l.sea);
            c.Optional("seaSize").Float(l.seaSize, NumberLimits::Above(0));
        });
        f["controller"].Object(l, [](Fields& c, MapLook& l) {
            c["cameraMovementSpeed"].Float(l.cameraMovementSpeed, NumberLimits::AtLeast(0));
            // Must be above 0, as the map lies at height 0 and the camera looks down on it.
            c["cameraPosition_y"].Float(l.cameraPosition_y, NumberLimits::Above(0));
            engine::OptionalVec2(c, "limitMargin", l.limitMargin);
        });
        // Must not be 0: OnCanvas divides by it.
        f["unitsPerPixel"].Float(l.unitsPerPixel, NumberLimits::Above(0));
        f["animator"].Text(l.animator, JsonNode::TextRule::NonEmpty);
        f["shore"].Object(l, [](Fields& s, MapLook& l) {
            engine::OptionalColor(s, "color", l.shoreColor);
            s.Optional("scale").Float(l.shoreScale, NumberLimits::Above(0));
        });
        // An element, read by the layout reader when each country is built; its rect is changed
        // for each country, so it must be an object too.
        if (const JsonNode country = f["country"];
            country.Expect(country.IsPresent() && country.Value()->is_object(), "an element (an object)"))
            if (const JsonNode rect = country.Member("rect"); rect.IsPresent()) rect.Expect(rect.Value()->is_object(), "an object");
        // The order matters, since countries take slots by index. Moving an entry gives its place
        // and shape to another country.
        f["slots"].List(l.slots, [](const JsonNode& e, MapLook::Slot& slot) {
            e.Object(slot, [](Fields& s, MapLook::Slot& slot) {
                engine::OptionalVec2(s, "pos", slot.pos);
                s["sprite"].Text(slot.sprite, JsonNode::TextRule::NonEmpty);
            });
        });
        // May be left out; the list of places then stays empty and no wave group is made.
        f.Optional("waves").Object(l, [](Fields& w, MapLook& l) {
            w["sprite"].Text(l.waveSprite, JsonNode::TextRule::NonEmpty);
            engine::OptionalVec2(w, "size", l.waveSize);
            engine::OptionalColor(w, "color", l.waveColor);
            // Each place is a pair of world x and z, so p.y holds z, as in a slot's position.
            w["places"].List(l.waves, [](const JsonNode& e, engine::Vec2& p) {
                e.Element(0).Float(p.x);
                e.Element(1).Float(p.y);
            });
        });
    });
}

// The state shared by the building steps. It keeps references to the caller's scene, assets and
// error list, so it must not outlive the call it is made in.
struct Builder {
    engine::Scene& scene;
    const SceneAssets& assets;
    std::vector<std::string>& errors;
    // Starts as the short name and becomes the document's full path once it is read, so that
    // faults name the actual file.
    std::string lookFile;
    MapLook look;
    // Belongs to the assets. Null until ReadLookFile succeeds; CountrySize and CountryOn
    // dereference it without a check.
    const nlohmann::json* lookDocument = nullptr;

    // Any fault at all makes this false, so the steps after it can count on a "country" that is an
    // object, a scale above 0 and named sprites.
    bool ReadLookFile() {
        std::string error;
        lookDocument = assets.Document(kLookFile, error);
        if (!lookDocument) {
            errors.push_back(error);
            return false;
        }
        lookFile = assets.DocumentPath(kLookFile);
        engine::DataFaults faults;
        ReadLook(*lookDocument, lookFile, look, faults);
        errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
        return faults.Messages().empty();
    }

    engine::Camera& MapCamera() {
        auto& o = scene.CreateObject("MapCamera");
        auto& camera = o.AddComponent<engine::Camera>();
        camera.fieldOfView = look.fieldOfView;
        camera.backgroundColor = look.sea;
        camera.followVirtualCameras = false;
        o.transform().SetPosition({0, look.cameraPosition_y, 0});
        o.transform().SetEulerAngles(look.cameraRotation);
        return camera;
    }

    // The country element's size in canvas units (what its shore is scaled from).
    engine::Vec2 CountrySize() const {
        // Looking up a missing key in a const document is undefined, and value() throws on
        // anything but an object. ReadLook has already made sure that "country" is there and that
        // it and its "rect" are objects.
        const nlohmann::json& rect = (*lookDocument)["country"].value("rect", nlohmann::json::object());
        const nlohmann::json size = rect.value("size", nlohmann::json::array());
        // The bound keeps the value well inside a float's range, so the casts below are defined.
        auto fits = [](const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= 1e6; };
        if (size.is_array() && size.size() == 2 && fits(size[0]) && fits(size[1]))
            return {static_cast<float>(size[0].get<double>()), static_cast<float>(size[1].get<double>())};
        // A missing or odd size is no fault here; the shores then get a size of zero.
        return {};
    }

    // The sea under the map, as far as the camera can see from anywhere within its limits: drawn
    // in its plain colour so that it is the sea's colour everywhere.
    void Sea() {
        auto& sea = scene.CreateObject("Sea").AddComponent<engine::Shape>();
        sea.kind = engine::Shape::Kind::Plane;
        sea.color = look.sea;
        sea.size = {look.seaSize, 1, look.seaSize};
        // A little below height 0, where the canvas lies, so that the two surfaces do not compete
        // for the same depth.
        sea.offset = {0, -0.05f, 0};
        sea.flatShading = false;
    }

    // A point of the map (world x, z) in the canvas's units.
    engine::Vec2 OnCanvas(engine::Vec2 world) const { return {world.x / look.unitsPerPixel, world.y / look.unitsPerPixel}; }

    // The canvas the map is drawn on, lying flat on the ground facing up.
    engine::GameObject& MapCanvas() {
        auto& ground = scene.CreateObject("MapGround");
        // A quarter turn about x lays the canvas's upward axis along world z, which is why a
        // slot's second number serves as y on the canvas.
        ground.transform().SetEulerAngles({90, 0, 0});
        // With a size of zero every anchor falls on the same point, so positions on the canvas are
        // measured from the world's origin.
        nlohmann::json root = {{"name", "MapCanvas"},
                               {"rect", {{"size", {0, 0}}}},
                               {"scale", {look.unitsPerPixel, look.unitsPerPixel}}};
        auto& canvas = engine::Layout::Build(scene, &ground, root, lookFile, errors);
        canvas.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
        return canvas;
    }

    // A parent of zero size at the canvas's centre: it keeps things together without shifting
    // them, so OnCanvas positions hold for its children as well.
    engine::GameObject& Group(engine::GameObject& canvas, const char* name) {
        return engine::Layout::Build(scene, &canvas, {{"name", name}, {"rect", {{"size", {0, 0}}}}}, lookFile, errors);
    }

    // A plain picture, used for waves and shores. It does not take the pointer, so it cannot stand
    // in the way of the countries. The colour is set on the component afterwards because it is
    // already an engine colour, not a value of the file.
    void Image(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
               const std::string& sprite, engine::Color color) {
        auto& o = engine::Layout::Build(
            scene, &parent,
            {{"name", name}, {"rect", {{"anchor", {0.5, 0.5}}, {"pos", {pos.x, pos.y}}, {"size", {size.x, size.y}}}},
             {"image", {{"sprite", sprite}, {"raycast", false}}}},
            lookFile, errors);
        if (auto* image = o.GetComponent<engine::Image>()) image->color = color;
    }

    void Waves(engine::GameObject& canvas) {
        if (look.waves.empty()) return;
        auto& group = Group(canvas, "Waves");
        for (size_t i = 0; i < look.waves.size(); ++i)
            Image(group, "Wave" + std::to_string(i), OnCanvas(look.waves[i]), look.waveSize, look.waveSprite, look.waveColor);
    }

    // Asks for the two parameters the countries' states are shown by. The result may be null, in
    // which case the countries are built without an animator.
    std::shared_ptr<const engine::AnimatorController> CountryAnimator() {
        return LoadInterfaceController(assets, look.animator, {"isConqured", "isTargeted"}, "every country has it", errors);
    }

    // One country: the look's element on its slot, its shape and name filled in, its animator.
    game::Country* CountryOn(engine::GameObject& parent, const game::WorldMapData::CountryInfo& info, const MapLook::Slot& slot,
                             const std::shared_ptr<const engine::AnimatorController>& controller) {
        // A copy for each country: the document is shared and const, while the name, anchor and
        // position below differ from one country to the next.
        nlohmann::json element = (*lookDocument)["country"];
        element["name"] = info.name;
        // Replaces any anchor and position in the file but leaves the size. With 0.01 units per
        // pixel, a slot at (3, -2) gives the position (300, -200). A "rect" that is missing is
        // created by the assignment.
        element["rect"]["anchor"] = {0.5, 0.5};
        const engine::Vec2 pos = OnCanvas(slot.pos);
        element["rect"]["pos"] = {pos.x, pos.y};
        auto& o = engine::Layout::Build(scene, &parent, element, lookFile + ": country", errors);
        auto& country = o.AddComponent<game::Country>();
        country.countryIndex = info.countryIndex;
        // Finds a part that a country must have. The element is checked anew for every country, so
        // one part missing from the file is reported once for each of them.
        auto part = [&](const char* name) -> engine::GameObject* {
            engine::GameObject* p = o.Find(name);
            if (!p) errors.push_back(lookFile + ": country.children: needs the part \"" + std::string(name) + "\"");
            return p;
        };
        if (engine::GameObject* shape = part("Shape")) {
            country.spriteRenderer = shape->GetComponent<engine::Image>();
            if (country.spriteRenderer) country.spriteRenderer->sprite = slot.sprite;
            else errors.push_back(lookFile + ": country.children.Shape: needs an image (the country's shape)");
        }
        if (engine::GameObject* name = part("Name")) {
            country.countryNameText = name->GetComponent<engine::Text>();
            if (country.countryNameText) country.countryNameText->text = info.name;
            else errors.push_back(lookFile + ": country.children.Name: needs a text (the country's name)");
        }
        // Optional, unlike the shape and the name: null without a fault when the element has no
        // flag.
        country.flagGo = o.Find("Flag");
        if (controller) country.animator = &AddInterfaceAnimator(o, controller, lookFile + ": country", errors);
        return &country;
    }

    // The camera may go as far as the countries' places, and the margin beyond.
    void Limits(game::MapController& controller, size_t count) {
        // Without countries slots[0] may not exist, and the controller keeps its own default
        // limits.
        if (count == 0) return;
        float west = look.slots[0].pos.x, east = west, south = look.slots[0].pos.y, north = south;
        // Runs over the slots in use and not over all of them, so spare places do not widen the
        // camera's range.
        for (size_t i = 1; i < count; ++i) {
            west = std::min(west, look.slots[i].pos.x);
            east = std::max(east, look.slots[i].pos.x);
            // The second number of a slot is world z, so it gives south and north.
            south = std::min(south, look.slots[i].pos.y);
            north = std::max(north, look.slots[i].pos.y);
        }
        // Places at x -4, 1 and 6 with a margin of 2 give a west limit of -6 and an east limit of
        // 8.
        controller.westLimit = west - look.limitMargin.x;
        controller.eastLimit = east + look.limitMargin.x;
        controller.southLimit = south - look.limitMargin.y;
        controller.northLimit = north + look.limitMargin.y;
    }

    // Reads its own file and needs nothing from the look, so it can run before ReadLookFile.
    void Panels(game::ConquerManager& conquer) {
        PanelLayout find(scene, assets, kPanelsFile, errors);
        if (!find.Built()) return;
        conquer.loadingPanel = find.Object("LoadingPanel");
        conquer.gameFinishedPanel = find.Object("GameFinishedPanel");
        conquer.gameFinishedCloseButton = find.Get<engine::Button>("GameFinishedPanel/Window/CloseButton", "a button");
    }
};
}  // namespace

WorldMap BuildWorldMap(engine::Scene& scene, const SceneAssets& assets, game::TutorialManager* tutorial,
                       std::vector<std::string>& errors) {
    // Only points to the components; the scene's object holds them.
    WorldMap map;
    auto& o = scene.CreateObject("WorldMap");
    auto& conquer = o.AddComponent<game::ConquerManager>();
    auto& controller = o.AddComponent<game::MapController>();
    map.conquerManager = &conquer;
    map.mapController = &controller;
    conquer.tutorialManager = tutorial;

    // Filled in the order of the members: the look starts with its defaults and the document as
    // null.
    Builder b{scene, assets, errors, kLookFile, {}, nullptr};
    b.Panels(conquer);
    // The panels are already wired at this point; a faulty look leaves out only the camera, the
    // sea and the map itself.
    if (!b.ReadLookFile()) return map;
    conquer.standartColor = b.look.standart;
    conquer.conquredColor = b.look.conqured;
    conquer.targetedColor = b.look.targeted;
    controller.mainCamera = &b.MapCamera();
    b.Sea();
    controller.cameraMovementSpeed = b.look.cameraMovementSpeed;
    controller.cameraPosition_y = b.look.cameraPosition_y;

    // Static so that the reference below can bind to a lasting empty list when there is no
    // configuration, and so that the choice copies neither list.
    static const std::vector<game::WorldMapData::CountryInfo> kNone;
    const auto& countries = assets.Config() ? assets.Config()->worldMap.countries : kNone;
    if (countries.size() > b.look.slots.size())
        errors.push_back(b.lookFile + ": slots: has " + std::to_string(b.look.slots.size()) + " places, but the world map (" +
                         assets.DocumentPath("scenes/WorldMap.json") + ") has " + std::to_string(countries.size()) +
                         " countries: add a place for each");
    // With 12 countries and 10 places the fault above is reported once and the first 10 countries
    // are still built. Every loop below is bounded by this, which keeps both indices in range.
    const size_t count = std::min(countries.size(), b.look.slots.size());
    b.Limits(controller, count);

    engine::GameObject& canvas = b.MapCanvas();
    b.Waves(canvas);
    // All shores are made before the first country, in a group of their own, so that no shore
    // comes after a neighbour's land on the canvas.
    auto& shores = b.Group(canvas, "Shores");
    const engine::Vec2 size = b.CountrySize();
    // A shore is the country's own sprite at the same place, enlarged and in the shore's colour,
    // so what shows around the land follows its outline.
    for (size_t i = 0; i < count; ++i)
        b.Image(shores, countries[i].name + "Shore", b.OnCanvas(b.look.slots[i].pos), size * b.look.shoreScale,
                b.look.slots[i].sprite, b.look.shoreColor);
    auto& land = b.Group(canvas, "Countries");
    // Loaded once and shared, so a fault in the controller is not repeated for each country.
    const auto animator = b.CountryAnimator();
    // Adds the countries in the configuration's order, so position i in the manager's list is
    // country i of the world map.
    for (size_t i = 0; i < count; ++i)
        conquer.countries.emplace_back(b.CountryOn(land, countries[i], b.look.slots[i], animator));
    return map;
}

}  // namespace scenes
