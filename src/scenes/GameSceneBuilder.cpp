// The battle scene: the battlefield (cameras, scenery, the formation's army and the King), the
// templates and pools of what comes and goes (soldiers, monsters, the level's boss, projectiles,
// dice, world cards), the enemies' spawner, the puzzle panel built from its layout (card places,
// dice slots, tray, special slot, buttons), the interface over the field (money, wave panel,
// banners, end panel, options, fight speed and pause), and the battle managers wired to the hub. Objects are made in the order their creation must run: the army manager before
// the hub, the hub last.
#include <map>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/data/EnumNames.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/army/King.h"
#include "game/army/PlayerArmyManager.h"
#include "game/army/SoldierCreator.h"
#include "game/battle/CameraShakeEffect.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WarManager.h"
#include "game/battle/WaveManager.h"
#include "game/battle/WaveView.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"
#include "game/config/GameConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/meta/MoneyManager.h"
#include "game/flow/BattleManager.h"
#include "game/persistence/ArmySaver.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/puzzle/Card.h"
#include "game/puzzle/CardDiceSlot.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/CardView.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/DicePositionHolder.h"
#include "game/puzzle/DiceStore.h"
#include "game/puzzle/DiceView.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/puzzle/SpecialDiceSlot.h"
#include "game/puzzle/WorldCard.h"
#include "game/settings/OptionsManager.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/BattleControlsBuilder.h"
#include "scenes/BattleHudBuilder.h"
#include "scenes/CavalryBuilder.h"
#include "scenes/DiceStoreBuilder.h"
#include "scenes/BattleValues.h"
#include "scenes/MoneyPanelBuilder.h"
#include "scenes/PlayfieldBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "scenes/OptionsPanelBuilder.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ShapeList.h"
#include "scenes/EnemyTemplateBuilder.h"
#include "scenes/FieldLanes.h"
#include "scenes/KingBuilder.h"
#include "scenes/ProjectileTemplateBuilder.h"
#include "scenes/SoldierTemplateBuilder.h"

namespace scenes {
namespace {
using engine::GameObject;
using engine::Handle;

// Path of the puzzle panel in the laid-out scene. The lookups of its cards, tray, slots and
// buttons are built from it, so it has to change together with the names in the layout.
constexpr const char* kPanel = "Canvas/PanelArea/PuzzlePanel";

// Carries the shared inputs of one build. Faults are appended to errors and most steps then go on,
// so one run can report several of them. The fields are filled by position in BuildGameScene, so
// their order here matters. The scene, assets, errors and configuration are held by reference and
// must outlive the builder.
struct Builder {
    engine::Scene& scene;
    const SceneAssets& assets;
    std::vector<std::string>& errors;
    const game::GameConfig& config;
    // Default until Build reads it as its first step; the helpers below rely on it being filled.
    BattleValues values;
    std::string layoutFile;

    GameObject* Find(const std::string& path) { return Require(scene, assets, path, errors); }
    template <class T>
    T* Get(const std::string& path, const char* what) {
        return RequireComponent<T>(scene, assets, path, errors, what);
    }
    // An element of the layout's own kinds ("card", "slot", "die") built under `parent`.
    GameObject* Element(const char* key, GameObject* parent) {
        // The kind is looked up at the top level of the scene's layout, and every call builds a
        // new copy of it. A missing kind, or one that is not an object, adds a fault and gives
        // null, so callers must test the result before using it.
        const nlohmann::json& layout = assets.SceneLayout(scene.Name());
        if (!layout.contains(key) || !layout[key].is_object()) {
            errors.push_back(layoutFile + ": " + key + ": is missing (the layout of every " + key + ")");
            return nullptr;
        }
        return &engine::Layout::Build(scene, parent, layout[key], layoutFile, errors);
    }
    // Gives a top-level field of the values file as a node that reports into the caller's
    // collector. It dereferences the values document, so it may be called only after the values
    // were read. WithPath makes messages name the field itself.
    engine::JsonNode Value(const char* field, engine::DataFaults& faults) const {
        return engine::JsonNode::Root(*values.document, values.file, faults).Member(field).WithPath(field);
    }
    // Wraps the same value, path and file around a collector of its own, because the messages have
    // to end up in errors, whereas the node passed in reports to whatever collector its caller
    // chose.
    void Shapes(const engine::JsonNode& list, GameObject& object) {
        engine::DataFaults faults;
        engine::JsonNode withFaults(list.Value(), list.Path(), list.File(), faults);
        AddShapes(withFaults, object);
        errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    }

    // ---- the battlefield ----
    void World() {
        // The camera that renders starts at the pose of PuzzleCamera, the virtual camera that
        // Build gives the live priority, so the opening view already matches it.
        auto& camera = scene.CreateObject("Main Camera");
        auto& cam = camera.AddComponent<engine::Camera>();
        cam.fieldOfView = values.mainFieldOfView;
        cam.backgroundColor = values.background;
        cam.blendDuration = values.blendDuration;
        camera.transform().SetPosition(values.puzzleCamera.position);
        camera.transform().SetEulerAngles(values.puzzleCamera.rotation);

        engine::DataFaults faults;
        const engine::JsonNode world = Value("world", faults);
        if (world.Value() && world.Value()->is_array())
            for (size_t i = 0; i < world.Value()->size(); ++i) {
                const engine::JsonNode prop = world.Element(i);
                std::string name = "Scenery";
                // The name is optional. The type is tested before the text is taken out, since
                // converting a value that is not a string would throw; such an entry keeps the
                // name "Scenery".
                if (prop.Value()->is_object() && prop.Value()->contains("name") && (*prop.Value())["name"].is_string())
                    name = (*prop.Value())["name"].get<std::string>();
                Shapes(prop.Member("shapes").WithPath(prop.Path() + ".shapes"), scene.CreateObject(name));
            }
    }

    // Makes a camera object that holds a pose, a field of view and a priority. It draws nothing
    // itself: the priority is what ranks it against the other virtual cameras.
    engine::VirtualCamera& VirtualCam(const char* name, const BattleValues::CameraPose& pose, int priority) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(pose.position);
        o.transform().SetEulerAngles(pose.rotation);
        auto& v = o.AddComponent<engine::VirtualCamera>();
        v.fieldOfView = pose.fieldOfView;
        v.priority = priority;
        return v;
    }

    // ---- templates: inactive, so they are only ever copied ----
    struct TemplateSet {
        // The holder and the lookup tables into it. The pointers refer to objects the scene owns,
        // so they are good only while those objects exist.
        GameObject* holder = nullptr;
        std::map<game::EnemyMonsterType, const GameObject*> monsters;
        std::map<std::string, const GameObject*> bosses;
        std::map<game::LongRangeWeaponType, const GameObject*> projectiles;
    };
    TemplateSet Templates() {
        TemplateSet t;
        t.holder = &scene.CreateObject("Templates");
        // Switched off before the first template goes in, so that each one is created under an
        // inactive parent.
        t.holder->SetActive(false);
        // Soldier templates come back through no table, unlike the others; Build finds them
        // afterwards by the names of the holder's children.
        BuildSoldierTemplates(scene, *t.holder, assets, errors);
        EnemyTemplates enemies = BuildEnemyTemplates(scene, *t.holder, assets, errors);
        t.monsters = std::move(enemies.monsters);
        t.bosses = std::move(enemies.bosses);
        t.projectiles = BuildProjectileTemplates(scene, *t.holder, assets, errors);
        return t;
    }

    // Makes the template for one die number from the layout's "die". For number 3 the object is
    // named "Die3", its sprite is the face prefix followed by 3, and its Dice carries 3. Null
    // means the fault is already in errors, and the caller then makes no pool for that number.
    GameObject* DieTemplate(GameObject& holder, int number) {
        GameObject* die = Element("die", &holder);
        if (!die) return nullptr;
        die->SetName("Die" + std::to_string(number));
        auto* image = die->GetComponent<engine::Image>();
        if (!image) {
            errors.push_back(layoutFile + ": die: needs an image (the die's face)");
            return nullptr;
        }
        image->sprite = values.faceSprite + std::to_string(number);
        auto& view = die->AddComponent<game::DiceView>();
        view.redColor = values.redColor;
        view.diceImage = image;
        auto& dice = die->AddComponent<game::Dice>();
        dice.diceNumber = number;
        // The view sits on the same object as the dice and the face image, so one object holds all
        // that a die needs.
        dice.diceView = &view;
        return die;
    }

    // Makes the card that flies over the field: its shapes come from the values file, and its
    // particle effect is a child object, so that it can be handled apart from the card's look.
    GameObject& WorldCardTemplate(GameObject& holder) {
        auto& card = scene.CreateObject("WorldCard", &holder);
        engine::DataFaults faults;
        Shapes(Value("worldCardLook", faults), card);
        auto& effect = scene.CreateObject("CreationEffect", &card);
        auto& e = effect.AddComponent<engine::ParticleEmitter>();
        const BattleValues::Effect& look = values.creationEffect;
        e.maxParticles = look.maxParticles;
        e.burst = look.burst;
        e.rate = look.rate;
        // The effect runs for the same duration that Build gives the army manager for creating
        // soldiers, so changing that one value keeps the two in step.
        e.duration = values.soldierCreationDuration;
        e.startColor = look.startColor;
        e.endColor = look.endColor;
        e.speed = look.speed;
        e.gravity = look.gravity;
        e.spreadAngle = look.spreadAngle;
        e.emitRadius = look.emitRadius;
        auto& w = card.AddComponent<game::WorldCard>();
        w.moveDuration = values.worldCardMoveDuration;
        w.creationEffect = &e;
        return card;
    }

    // Makes a pool object under the parent. The template and start size are set once AddComponent
    // has returned, so the pool cannot use them in its constructor. The template is kept as a
    // pointer and must outlive the pool.
    game::ObjectPool& Pool(GameObject& parent, const std::string& name, const GameObject* original, int size) {
        auto& pool = scene.CreateObject(name, &parent).AddComponent<game::ObjectPool>();
        pool.objectTemplate = original;
        pool.poolStartSize = size;
        return pool;
    }

    // ---- the puzzle panel ----
    game::CardDiceSlot* Slot(GameObject& place, game::Card& card) {
        // The place is an empty spot already present on the card's face. It receives the
        // CardDiceSlot component, while the pictures and texts are built as a child inside it.
        auto* slot = &place;
        const nlohmann::json& layout = assets.SceneLayout(scene.Name());
        // Tested here instead of through Element, because the definition is changed before it is
        // built and so a copy of it is needed.
        if (!layout.contains("slot") || !layout["slot"].is_object()) {
            errors.push_back(layoutFile + ": slot: is missing (the layout of every card's dice slot)");
            return nullptr;
        }
        // The slot's parts are built into the slot's own place of the card's face.
        nlohmann::json parts = layout["slot"];
        parts["name"] = "Parts";
        // Anchors from 0 to 1 with no extra size stretch the parts over the whole place, so the
        // card's layout alone decides how large a slot is. Whatever rect the slot definition has
        // is replaced.
        parts["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}};
        GameObject& built = engine::Layout::Build(scene, slot, parts, layoutFile, errors);
        auto& s = slot->AddComponent<game::CardDiceSlot>();
        s.card = &card;
        // Taken from the built child, not from the place, so the image has to be on the root of
        // the slot definition.
        s.diceSlotIcon = built.GetComponent<engine::Image>();
        if (!s.diceSlotIcon) errors.push_back(layoutFile + ": slot: needs an image (the drop target)");
        s.tickEffect = built.Find("Tick");
        s.highlightEffect = built.Find("Highlight");
        if (GameObject* number = built.Find("Number")) s.diceNumberText = number->GetComponent<engine::Text>();
        GameObject* faces = built.Find("Faces");
        s.diceNumberImagesParentGo = faces;
        // Highlight is left out of this test, so a layout may do without it and the field then
        // stays null. After a fault the slot is still returned, which lets the remaining checks
        // run.
        if (!s.tickEffect || !s.diceNumberText || !faces)
            errors.push_back(layoutFile + ": slot: needs the children Tick, Number (a text) and Faces");
        // One face picture per die number, in order: the n-th shows n.
        if (faces) {
            // The order of the children is the only link between a picture and its number: the
            // face for 4 has to be the fourth child, at index 3.
            for (const auto& face : faces->Children()) s.diceNumberImages.emplace_back(*face);
            if (s.diceNumberImages.size() != 6)
                errors.push_back(layoutFile + ": slot: Faces: has " + std::to_string(s.diceNumberImages.size()) +
                                 " pictures, must have 6 (one per die number)");
        }
        return &s;
    }

    // Builds one card for each place in the values file and adds it to the manager in that order.
    void Cards(game::CardManager& manager) {
        GameObject* parent = Find(std::string(kPanel) + "/Cards");
        if (!parent) return;
        // A differing count is reported, but building goes on with the places the file lists, so
        // with 7 places and a configured 9 there would be 7 cards and one fault.
        if (static_cast<int>(values.cardPlaces.size()) != config.cardPlaces)
            errors.push_back(values.file + ": cards.places: has " + std::to_string(values.cardPlaces.size()) +
                             " places, but the configuration's cardPlaces is " + std::to_string(config.cardPlaces));
        for (const auto& place : values.cardPlaces) {
            GameObject* object = Element("card", parent);
            // Every card comes from the same layout, so the next one would fail in the same way.
            // Stopping here reports the fault once instead of once per place.
            if (!object) return;
            if (auto* rect = object->rect()) {
                // Both anchors are put on the parent's zero corner, so the position is an offset
                // from there and does not depend on the anchors in the card's layout.
                rect->anchorMin = rect->anchorMax = {0, 0};
                rect->anchoredPosition = place.pos;
            }
            auto& card = object->AddComponent<game::Card>();
            card.foldDuration = values.foldDuration;
            card.columnIndex = place.column;
            card.rowIndex = place.row;
            card.cardGo = object->Find("Face");
            card.cardEffectGo = object->Find("FlyingCard");
            GameObject* face = card.cardGo.Get();
            GameObject* slot1 = object->Find("Face/Slot1");
            GameObject* slot2 = object->Find("Face/Slot2");
            // The face and both slots are dereferenced below, so a card lacking them cannot be
            // wired. It returns before the card is added, so the manager holds no half-wired card.
            if (!face || !card.cardEffectGo || !slot1 || !slot2) {
                errors.push_back(layoutFile + ": card: needs Face (with Name, Icon, Slot1, Slot2) and FlyingCard");
                return;
            }
            auto& view = face->AddComponent<game::CardView>();
            if (GameObject* name = face->Find("Name")) view.unitNameText = name->GetComponent<engine::Text>();
            if (GameObject* icon = face->Find("Icon")) view.armyUnitIcon = icon->GetComponent<engine::Image>();
            // Each slot is given the card it belongs to, and the view keeps both slots. Either may
            // be null if the slot layout is missing, which has been reported by then.
            view.dice_1_Slot = Slot(*slot1, card);
            view.dice_2_Slot = Slot(*slot2, card);
            card.cardView = &view;
            manager.cards.emplace_back(card);
        }
    }

    // Wires the one slot that is not on a card. Unlike card slots it is laid out in full in the
    // scene layout, so nothing is built here; the existing object is given its component and
    // references. Null if the object is not found.
    game::SpecialDiceSlot* Special() {
        const std::string at = std::string(kPanel) + "/SpecialSlot";
        GameObject* o = Find(at);
        if (!o) return nullptr;
        auto& s = o->AddComponent<game::SpecialDiceSlot>();
        s.slotBackground = o;
        s.diceSlotIcon = o->GetComponent<engine::Image>();
        s.tickEffect = o->Find("Tick");
        s.lockedEffect = o->Find("Locked");
        s.highlightEffect = o->Find("Highlight");
        if (GameObject* label = o->Find("Label")) s.diceNumberText = label->GetComponent<engine::Text>();
        if (!s.diceSlotIcon || !s.tickEffect || !s.lockedEffect || !s.diceNumberText)
            errors.push_back(layoutFile + ": " + at + ": needs an image and the children Tick, Locked and Label (a text)");
        // Comes from the values file, not from the label in the layout.
        s.diceNumber = values.specialDiceNumber;
        return &s;
    }

    // Creates the resting spots of the dice, in the order of the values file; the manager's list
    // keeps that order.
    void Tray(game::DiceManager& dice) {
        GameObject* tray = Find(std::string(kPanel) + "/Tray");
        if (!tray) return;
        for (size_t i = 0; i < values.tray.size(); ++i) {
            auto& spot = scene.CreateObject("Position", tray);
            auto& rect = spot.transform().EnsureRect();
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.anchoredPosition = values.tray[i].pos;
            rect.sizeDelta = {values.traySpotSize, values.traySpotSize};
            // The tilt turns the spot about the z axis, which keeps it flat in the plane of the
            // interface.
            spot.transform().SetLocalEulerAngles({0, 0, values.tray[i].tilt});
            auto& mark = spot.AddComponent<engine::Image>();
            mark.sprite = "TraySpot";
            // The mark is only a picture, so it must not take pointer hits meant for the dice.
            mark.raycastTarget = false;
            auto& holder = spot.AddComponent<game::DicePositionHolder>();
            holder.holderGo = &spot;
            dice.dicePositionHolders.emplace_back(holder);
        }
    }

    // Runs the whole construction. Later steps take references to components made by earlier ones,
    // so moving a step up can leave it without what it needs.
    void Build() {
        std::string error;
        // Nothing has been created yet, so unreadable values leave the scene empty. Everything
        // below takes its poses, durations and sizes from them.
        if (!values.Read(assets, errors)) return;
        // The battle state carried between scenes: the main menu's, or this one when the battle is
        // the first scene (a copy where one exists removes itself).
        scene.CreateObject("BattleManager").AddComponent<game::BattleManager>();
        // Has to come before any lookup under the canvas, since it creates the elements those
        // lookups search for.
        BuildLayout(scene, assets, errors);
        World();
        // The lanes the field's scenery keeps off (the patrol points' faults are reported with
        // the army's).
        std::vector<std::string> patrolFaults;
        BuildPlayfield(scene, assets, FieldLanes::Of(values, ReadHorsePathPoints(assets, patrolFaults)), errors);
        // The two views of the battle. The puzzle camera starts with the live priority and the
        // battle camera on standby; the constants belong to PuzzlePanelManager, which is handed
        // both cameras further down.
        auto& puzzleCamera = VirtualCam("PuzzleCamera", values.puzzleCamera, game::PuzzlePanelManager::kLivePriority);
        auto& battleCamera = VirtualCam("BattleCamera", values.battleCamera, game::PuzzlePanelManager::kStandbyPriority);
        // Noise and shake are attached to the battle camera alone, so the puzzle view has neither.
        battleCamera.gameObject().AddComponent<engine::CameraNoise>();
        auto& shake = battleCamera.gameObject().AddComponent<game::CameraShakeEffect>();
        shake.virtualCamera = &battleCamera;
        shake.shakeDuration = values.shakeDuration;
        shake.shakeAmplitude = values.shakeAmplitude;

        const TemplateSet set = Templates();
        GameObject& templates = *set.holder;
        std::map<std::string, const GameObject*> soldierTemplates;
        // Collects whatever Templates put under the holder, not just soldiers. It runs before the
        // world card and dice templates join the same holder, so those are not in the table. If
        // two children share a name, the later one wins.
        for (const auto& child : templates.Children()) soldierTemplates[child->Name()] = child.get();

        // The army first: its creation builds the formation the hub's creation fills.
        auto& armyObject = scene.CreateObject("Army");
        auto& creator = armyObject.AddComponent<game::SoldierCreator>();
        creator.maxColumnCount = values.maxColumnCount;
        creator.spaceBetweenUnits = values.spaceBetweenUnits;
        creator.soldierData = &config.soldierData;
        // The table is captured by value because the function outlives this method and its local
        // variables. An unknown name gives null.
        creator.templates = [soldierTemplates](const std::string& name) -> const GameObject* {
            auto it = soldierTemplates.find(name);
            return it == soldierTemplates.end() ? nullptr : it->second;
        };
        game::King* king = BuildKing(scene, values.kingPosition, assets, errors);
        // A bare King stands in so that the army gets a valid pointer and the rest of the build
        // can go on to find further faults.
        if (!king) king = &scene.CreateObject("King").AddComponent<game::King>();  // the fault is reported
        auto& armyManagerObject = scene.CreateObject("PlayerArmyManager");
        auto& armySaver = armyManagerObject.AddComponent<game::ArmySaver>();
        auto& army = armyManagerObject.AddComponent<game::PlayerArmyManager>();
        army.king = king;
        army.soldierCreator = &creator;
        army.armySaver = &armySaver;
        army.soldierCreationDuration = values.soldierCreationDuration;
        BuildHorsePathPoints(scene, assets, army, errors);

        // Pools of what comes and goes.
        auto& pools = scene.CreateObject("Pools");
        auto& poolManager = pools.AddComponent<game::PoolManager>();
        poolManager.worldCardPool = &Pool(pools, "WorldCardPool", &WorldCardTemplate(templates), values.worldCardPoolStartSize);
        // A number whose template failed gets no pool, and the loop moves on to the next. The
        // number is stored beside its pool, so a pool is identified by that number and not by its
        // position in the list.
        for (int number : values.diceNumbers)
            if (GameObject* die = DieTemplate(templates, number))
                poolManager.dicePools.push_back({number, &Pool(pools, "DicePool" + std::to_string(number), die, values.dicePoolStartSize)});
        // A monster kind's pool fills itself only when the level uses the kind (the hub switches
        // those pools on).
        for (const auto& [type, original] : set.monsters) {
            auto& pool = Pool(pools, "MonsterPool_" + std::string(engine::EnumName(type)), original,
                              values.monsterPoolStartSize);
            pool.gameObject().SetActive(false);
            poolManager.enemyPools.push_back({type, &pool});
        }
        for (const auto& [type, original] : set.projectiles)
            poolManager.projectilePools.push_back(
                {type, &Pool(pools, "ProjectilePool_" + std::string(engine::EnumName(type)), original,
                             values.projectilePoolStartSize)});

        // The puzzle.
        auto& diceObject = scene.CreateObject("DiceManager");
        auto& dice = diceObject.AddComponent<game::DiceManager>();
        dice.diceMoveDuration = values.diceMoveDuration;
        // A panel element that is not found leaves its field null with the fault reported, and the
        // build continues.
        dice.cardGroup = Find(std::string(kPanel) + "/CardGroup");
        dice.spawnPointHolder = Find(std::string(kPanel) + "/DiceSpawn");
        dice.diceCreationArea = Find(std::string(kPanel) + "/DiceArea");
        dice.rollButton = Get<engine::Button>(std::string(kPanel) + "/RollButton", "button");
        dice.endTurnButton = Get<engine::Button>(std::string(kPanel) + "/EndTurnButton", "button");
        dice.specialDiceSlot = Special();
        auto& storeObject = scene.CreateObject("DiceStore");
        auto& store = storeObject.AddComponent<game::DiceStore>();
        store.diceStoreSaver = &storeObject.AddComponent<game::DiceStoreSaver>();
        dice.diceStore = &store;
        BuildDiceStore(scene, assets, store, errors);
        Tray(dice);

        auto& cardObject = scene.CreateObject("CardManager");
        auto& cards = cardObject.AddComponent<game::CardManager>();
        cards.foldInterval = values.foldInterval;
        cards.deckOriginGo = Find(std::string(kPanel) + "/Deck");
        cards.soldierData = &config.soldierData;
        // The points are children of the CardManager object but are placed in world space, as the
        // cards that start there move over the field and not in the interface.
        for (size_t i = 0; i < values.worldCardSpawnPoints.size(); ++i) {
            auto& point = scene.CreateObject("WorldCardPoint", &cardObject);
            point.transform().SetPosition(values.worldCardSpawnPoints[i]);
            cards.worldCardSpawnPoints.emplace_back(point);
        }
        Cards(cards);

        // Gets the panel, the two holders that mark its raised and lowered places, and both
        // virtual cameras, so it has to be built after the layout and the cameras.
        auto& panel = scene.CreateObject("PuzzlePanelManager").AddComponent<game::PuzzlePanelManager>();
        panel.panelMoveDuration = values.panelMoveDuration;
        panel.puzzlePanel = Find(kPanel);
        panel.puzzlePanel_UpHolder = Find("Canvas/PanelArea/PanelUp");
        panel.puzzlePanel_DownHolder = Find("Canvas/PanelArea/PanelDown");
        panel.puzzleCamera = &puzzleCamera;
        panel.battleCamera = &battleCamera;

        // The hub and the managers it wires, the hub last.
        auto& managers = scene.CreateObject("Managers");
        auto& level = managers.AddComponent<game::LevelManager>();
        // Addresses inside the loaded configuration, as with the soldier data above, so the
        // configuration must live as long as these managers.
        level.levelData = &config.levelData;
        level.worldMap = &config.worldMap;
        auto& waves = managers.AddComponent<game::WaveManager>();
        auto& enemies = managers.AddComponent<game::EnemyManager>();
        auto& spawner = managers.AddComponent<game::EnemySpawner>();
        spawner.spawnPoint_Z = values.spawnPoint_Z;
        spawner.leftBorder_X = values.leftBorder_X;
        spawner.rightBorder_X = values.rightBorder_X;
        enemies.spawner = &spawner;
        // The boss table is captured by value for the same reason as the soldier templates; an
        // unknown boss name gives null.
        enemies.bossTemplates = [bosses = set.bosses](const std::string& name) -> const GameObject* {
            auto it = bosses.find(name);
            return it == bosses.end() ? nullptr : it->second;
        };
        auto& war = managers.AddComponent<game::WarManager>();
        // The interface over the field, drawn in this order: money, wave panel and banners, end
        // panel, the tutorial's finger and messages, the options button, the speed and pause
        // controls with the pause panel, then the options panel.
        auto& money = BuildMoneyPanel(scene, assets, errors);
        // Needs the managers' object, and the shake made with the battle camera. The returned
        // interface and wave view are wired into the managers below.
        const BattleHud hud = BuildBattleHud(scene, managers, assets, &shake, errors);
        auto& ui = *hud.ui;
        waves.waveView = hud.waveView;
        auto& tutorial = BuildBattleTutorial(scene, assets, errors);
        // Kept as a pointer, since there may be no options panel; the controls and the hub receive
        // the same pointer.
        game::OptionsManager* options = BuildOptionsPanel(scene, assets, errors);
        BuildBattleControls(scene, assets, options, panel, ui, errors);

        // The hub gathers the managers made above, so by the time it exists each of them is
        // already created and wired. A new manager it should know has to be made before this point
        // and assigned below.
        auto& hub = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        hub.poolManager = &poolManager;
        hub.enemyManager = &enemies;
        hub.playerArmyManager = &army;
        hub.levelManager = &level;
        hub.waveManager = &waves;
        hub.diceManager = &dice;
        hub.cardManager = &cards;
        hub.puzzlePanelManager = &panel;
        hub.ui_manager = &ui;
        hub.warmanager = &war;
        hub.optionsManager = options;
        hub.moneyManager = &money;
        hub.tutorialManager = &tutorial;
    }
};
}  // namespace

// Entry point for the battle scene. The configuration is tested first because the builder holds it
// by reference and could not be made without it; the fault is added and the scene is left
// untouched.
void BuildGameScene(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    if (!assets.Config()) {
        errors.push_back(assets.LayoutPath(scene.Name()) + ": the battle needs the configuration, which did not load");
        return;
    }
    // The empty braces leave the values at their defaults until Build reads them.
    Builder builder{scene, assets, errors, *assets.Config(), {}, assets.LayoutPath(scene.Name())};
    builder.Build();
}

}  // namespace scenes
