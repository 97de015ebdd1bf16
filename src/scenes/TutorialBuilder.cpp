/*
 * Turns one layout file and the game configuration into a wired TutorialManager and TutorialView
 * on a single object. Build makes the manager and gives it its messages, lets PanelLayout put the
 * canvas elements in place, then has Read gather the rest of the same document into a Document
 * that the later steps only look at. The view's parts are found by path in the built canvas, and
 * the finger targets are added after that. The battle flag picks both the messages and the fields
 * that are read. Faults collect in errors while building goes on, except that an unbuilt layout
 * ends it early with a manager that has no view.
 */
#include "scenes/TutorialBuilder.h"

#include "engine/data/DataFaults.h"
#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Image.h"
#include "game/config/GameConfig.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialView.h"
#include "scenes/PanelLayout.h"
#include "scenes/SceneAssets.h"
#include "scenes/ShapeList.h"

namespace scenes {
namespace {
constexpr const char* kFinger = "TutorialFinger";
constexpr const char* kHand = "Hand";
constexpr const char* kPanel = "TutorialMessage";

struct Look {
    float duration = 0.45f;
    engine::Vec3 screenOffset{0, 24, 0};
    engine::Vec3 worldOffset{0, 0.5f, 0};
};

struct Target {
    std::string parent;
    std::string holder;
    // Points into the document held by PanelLayout and is not a copy. It stays null when the
    // entry's "element" is no object, and Targets then builds nothing for that entry.
    const nlohmann::json* element = nullptr;
};

struct Document {
    Look bob;
    std::vector<Target> targets;
    std::vector<std::string> menuFingers;
    const nlohmann::json* worldShapes = nullptr;
    game::TutorialManager::FingerPose dieFinger;
    std::vector<game::TutorialManager::FingerPose> slotFingers;
    // Kept apart from the position because {0, 0} is a valid place: without the flag, a file that
    // gives no position could not be told from one that asks for the centre.
    bool hasFieldMessage = false;
    engine::Vec2 fieldMessage{};
    float readingTime = 2.5f;
};

// Has the shape of a list's element reader, so the same function reads the single "dieFinger" and
// each entry of "slotFingers".
void ReadPose(const engine::JsonNode& node, game::TutorialManager::FingerPose& pose) {
    node.Object(pose, [](engine::JsonNode::Fields& pf, game::TutorialManager::FingerPose& p) {
        engine::OptionalVec2(pf, "offset", p.offset);
        pf.Optional("rotation").Float(p.rotation);
    });
}

// The parts of the layout file beyond its elements; `battle` says which parts the scene has.
Document Read(PanelLayout& find, bool battle, std::vector<std::string>& errors) {
    Document d;
    engine::DataFaults faults;
    engine::JsonNode::Root(*find.Document(), find.Where(), faults).Object(d, [&](engine::JsonNode::Fields& f, Document& d) {
        // Only named here and not read: the elements are built by PanelLayout.
        f.Optional("elements");
        if (battle) {
            f["fingerTargets"].List(d.targets, [](const engine::JsonNode& node, Target& t) {
                node.Object(t, [](engine::JsonNode::Fields& tf, Target& t) {
                    tf["parent"].Text(t.parent, engine::JsonNode::TextRule::NonEmpty);
                    tf.Optional("holder").Text(t.holder);
                    const engine::JsonNode element = tf["element"];
                    // The null test has to come first, as a field that is missing has no value
                    // whose type could be asked for.
                    if (element.Expect(element.Value() && element.Value()->is_object(), "an element"))
                        t.element = element.Value();
                });
            });
            f["worldFinger"].Object(d, [](engine::JsonNode::Fields& wf, Document& d) {
                const engine::JsonNode shapes = wf["shapes"];
                if (shapes.Expect(shapes.Value() && shapes.Value()->is_array(), "a list of shapes")) d.worldShapes = shapes.Value();
            });
            ReadPose(f.Optional("dieFinger"), d.dieFinger);
            f.Optional("slotFingers").List(d.slotFingers, ReadPose);
            const engine::JsonNode field = f.Optional("fieldMessage");
            d.hasFieldMessage = field.IsPresent();
            field.Object(d.fieldMessage, [](engine::JsonNode::Fields& mf, engine::Vec2& at) {
                engine::OptionalVec2(mf, "pos", at);
            });
            f.Optional("readingTime").Float(d.readingTime, engine::NumberLimits::AtLeast(0));
        } else {
            f["mainMenuFingers"].List(d.menuFingers, [](const engine::JsonNode& node, std::string& path) {
                node.Text(path, engine::JsonNode::TextRule::NonEmpty);
            });
        }
        f.Optional("bob").Object(d.bob, [](engine::JsonNode::Fields& bf, Look& look) {
            bf.Optional("duration").Float(look.duration, engine::NumberLimits::Above(0));
            engine::OptionalVec3(bf, "screenOffset", look.screenOffset);
            engine::OptionalVec3(bf, "worldOffset", look.worldOffset);
        });
    });
    // The faults live only as long as this call, so their messages are copied to the caller's list
    // before returning.
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    return d;
}

// The finger targets, built where they point: each under its parent in the canvas.
void Targets(engine::Scene& scene, PanelLayout& find, const Document& d, game::TutorialManager& manager,
             std::vector<std::string>& errors) {
    for (size_t i = 0; i < d.targets.size(); ++i) {
        const Target& t = d.targets[i];
        // The holder is added before anything can fail, because targets are known by index. If the
        // second of three entries has no parent, there are still three holders, the second without
        // an object, and the third keeps index 2.
        game::TutorialManager::FingerTargetHolder& holder = manager.fingerTargetHolders.emplace_back();
        // Read already demands a non-empty parent, so an empty one is skipped here without a
        // lookup.
        engine::GameObject* parent = t.parent.empty() ? nullptr : find.Object(t.parent);
        if (!parent || !t.element) continue;
        const std::string where = find.Where() + ": fingerTargets[" + std::to_string(i) + "]";
        engine::GameObject& built = engine::Layout::Build(scene, parent, *t.element, where, errors);
        engine::GameObject* target = t.holder.empty() ? &built : built.Find(t.holder);
        // A target needs a rect, as the finger takes over its anchored position. On a fault the
        // built element stays in the scene and only the holder is left empty.
        if (!target || !target->rect()) {
            errors.push_back(where + ": holder \"" + t.holder + "\": is missing or not an interface element");
            continue;
        }
        holder.holderGo = target;
    }
}

// Registers the "Hand" inside the finger, not the finger itself, so the bobbing is separate from
// where the finger is put. A null finger or one without a hand is passed over with no fault.
void Bob(game::TutorialView& view, engine::GameObject* finger, engine::Vec3 offset) {
    if (engine::GameObject* hand = finger ? finger->Find(kHand) : nullptr) view.bobbingGo.push_back({hand, offset});
}

void WorldFinger(engine::Scene& scene, PanelLayout& find, const Document& d, game::TutorialView& view,
                 std::vector<std::string>& errors) {
    // Read fills the shapes only for the battle, so the main menu leaves here.
    if (!d.worldShapes) return;
    auto& finger = scene.CreateObject("TutorialWorldFinger");
    auto& hand = scene.CreateObject(kHand, &finger);
    engine::DataFaults faults;
    // The shapes go on the hand, the object that bobs, and the faults name the same file as the
    // rest of the layout.
    AddShapes(engine::JsonNode(d.worldShapes, "worldFinger.shapes", find.Where(), faults), hand);
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    finger.SetActive(false);
    view.worldFingerGo = &finger;
    Bob(view, &finger, d.bob.worldOffset);
}

game::TutorialManager& Build(engine::Scene& scene, const SceneAssets& assets, const char* file, bool battle,
                             std::vector<std::string>& errors) {
    auto& object = scene.CreateObject("TutorialManager");
    auto& manager = object.AddComponent<game::TutorialManager>();
    // Without a configuration the manager keeps its own default messages.
    if (const game::GameConfig* config = assets.Config())
        manager.messageData = battle ? config->tutorialMessageData : config->mainMenuTutorialMessageData;
    PanelLayout find(scene, assets, file, errors);
    // Read dereferences the layout's document, so nothing below may run when the layout was not
    // built. The manager is still returned, with no view set.
    if (!find.Built()) return manager;
    const Document d = Read(find, battle, errors);

    auto& view = object.AddComponent<game::TutorialView>();
    manager.tutorialView = &view;
    manager.dieFinger = d.dieFinger;
    manager.slotFingers = d.slotFingers;
    manager.readingTime = d.readingTime;
    view.bobDuration = d.bob.duration;
    // When the file gives no position, the view keeps its own default.
    if (d.hasFieldMessage) view.fieldMessagePosition = d.fieldMessage;
    view.fingerGo = find.Object(kFinger);
    view.messagePanel = find.Object(kPanel);
    view.messageText = find.Get<engine::Text>(std::string(kPanel) + "/Window/Text", "a text");
    view.messagePicture = find.Object(std::string(kPanel) + "/Window/Picture");
    view.closeMessagePanelBtn = find.Get<engine::Button>(std::string(kPanel) + "/Window/CloseButton", "a button");
    if (engine::GameObject* f = view.fingerGo.Get()) {
        // Reported but not fatal: the finger is still hidden and the remaining parts are still
        // wired.
        if (!f->rect()) find.Fault(kFinger, "must be an interface element (it takes the targets' anchored positions)");
        f->SetActive(false);
    }
    if (engine::GameObject* p = view.messagePanel.Get()) p->SetActive(false);

    // Each path adds one entry to the view's fingers and one to the manager's targets, even when
    // the finger is not found, so both lists keep the order of the file and share their indices.
    // In the battle the list is empty, and the targets come from Targets alone.
    for (const std::string& path : d.menuFingers) {
        engine::GameObject* finger = find.Object(path);
        if (finger) finger->SetActive(false);
        view.mainMenuFingers.emplace_back(finger);
        manager.fingerTargetHolders.push_back({false, finger});
        Bob(view, finger, d.bob.screenOffset);
    }
    // The battle has one finger that moves between targets, so it is registered once here; the
    // menu's fingers were registered one by one above.
    if (battle) Bob(view, view.fingerGo.Get(), d.bob.screenOffset);
    Targets(scene, find, d, manager, errors);
    WorldFinger(scene, find, d, view, errors);
    return manager;
}
}  // namespace

game::TutorialManager& BuildMainMenuTutorial(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    return Build(scene, assets, "scenes/TutorialMainMenu.json", false, errors);
}

game::TutorialManager& BuildBattleTutorial(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    return Build(scene, assets, "scenes/TutorialBattle.json", true, errors);
}

}  // namespace scenes
