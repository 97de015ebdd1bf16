// What the template builders of soldiers, monsters, bosses, projectiles and the King share beside
// the look: their animators (controller files under assets/templates/, loaded once per build and
// checked against the parts of the template they pose), their bars, sounds and particle effects.
//
//   "animator":  "animators/Humanoid.json"            the controller of the unit's root animator
//   "bars":      {"height": 2.1, "width": 1.1, "thickness": 0.16, "gap": 0.06}
//                 two bars over the head (the height defaults to just over the look's top)
//   "sounds":    {"attack": "BowRelease", "damage": {"clip": "UnitHit", "volume": 0.6, "pitch": 1.1}, ...}
//                 a clip of audio/clips.json, by name or with its volume and pitch
//   particles:   {"burst": 12, "rate": 0, "duration": 0.3, "looping": false, "lifetime": 0.5,
//                 "speed": 3, "spread": 40, "direction": [0, 1, 0], "gravity": [0, -6, 0],
//                 "startSize": 0.2, "endSize": 0.05, "startColor": "#FF3020", "endColor": "#80000000",
//                 "emitRadius": 0.2, "maxParticles": 32}
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataFaults.h"
#include "engine/data/JsonNode.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HitFlash.h"
#include "scenes/FigureCatalogue.h"
#include "scenes/SceneAssets.h"

namespace scenes {

struct SoundEntry {
    std::string clip;
    std::string path;  // in the file, for faults
    float volume = 0.7f;
    float pitch = 1;
    bool loop = false;
};

struct BarsEntry {
    std::optional<float> height;
    float width = 1.1f;
    float thickness = 0.16f;
    float gap = 0.06f;
    engine::Color healthColor{0.35f, 0.85f, 0.3f, 1};
    engine::Color armourColor{0.55f, 0.66f, 0.8f, 1};
};

struct ParticleEntry {
    engine::ParticleEmitter emitter;  // its configured values
};

struct AnimatorEntry {
    std::string object;      // the animator's object, a path under the root ("" for the root)
    std::string controller;  // relative to assets/templates/
    std::string path;        // of the controller's name in the file
};

// The fields every unit shares: its look, its root animator and further animators on its parts,
// its bars and its sounds (by role: "attack", "damage", ...).
struct UnitEntry {
    LookEntry look;
    std::optional<AnimatorEntry> animator;
    std::vector<AnimatorEntry> animators;
    BarsEntry bars;
    std::map<std::string, SoundEntry> sounds;
};

// Reading the shared fields of an entry.
void ReadSound(const engine::JsonNode& n, SoundEntry& out);
void ReadBars(const engine::JsonNode& n, BarsEntry& out);
void ReadParticles(const engine::JsonNode& n, engine::ParticleEmitter& out);
void ReadAnimator(const engine::JsonNode& n, AnimatorEntry& out);
// The unit fields of an entry; `roles` are the sounds it may have. With `overriding`, every field
// may be left out and what is given replaces what `out` has (a monster's size over its family).
void ReadUnit(engine::JsonNode::Fields& f, UnitEntry& out, const std::vector<std::string>& roles, bool overriding = false);

// Shared by the builders of one scene (or one check): every controller file is loaded once, every
// sound's clip is checked against the recipes.
class TemplateKit {
public:
    explicit TemplateKit(const SceneAssets& assets) : assets_(assets) {}

    // The controller of `given`, or null with its faults (naming the controller's file) in `faults`.
    std::shared_ptr<const engine::AnimatorController> Controller(const AnimatorEntry& given, std::vector<std::string>& errors);
    // Adds an Animator playing `given`'s controller to the object `given` names under `root`, and
    // reports every part the controller poses that the template lacks; null when it cannot.
    engine::Animator* AddAnimator(engine::GameObject& root, const AnimatorEntry& given, const std::string& file,
                                  const std::string& entry, std::vector<std::string>& errors, bool checkParts = true);
    // Whether a clip of audio/clips.json has this name; a fault names the entry's field otherwise.
    bool CheckClip(const SoundEntry& sound, const std::string& file, std::vector<std::string>& errors);
    // A child of `parent` named `name` with a sound source playing `sound`'s clip.
    engine::AudioSource* AddSound(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                  const SoundEntry& sound, const std::string& label, const std::string& file,
                                  std::vector<std::string>& errors);
    // The "HealthBar" and "ArmourBar" children of `root`, floating at the bars' height (or just
    // over `top`).
    struct Bars {
        game::HealthBar* health = nullptr;
        game::HealthBar* armour = nullptr;
    };
    // The shared part of a unit under `root`: its look, bars, hit flash, root animator and sounds
    // (children named "<Role>Sound", labelled "<label>.<role>").
    struct Unit {
        bool lookFound = false;  // its figure is there (else its parts are not looked for: one fault is enough)
        BuiltFigure figure;
        Bars bars;
        game::HitFlash* hitFlash = nullptr;
        engine::Animator* animator = nullptr;
        std::vector<engine::Animator*> animators;  // in the order of "animators"
        std::map<std::string, engine::AudioSource*> sounds;
    };
    Unit BuildUnit(engine::Scene& scene, engine::GameObject& root, FigureCatalogue& catalogue, const UnitEntry& given,
                   const std::string& label, std::vector<std::string>& errors);
    static Bars AddBars(engine::Scene& scene, engine::GameObject& root, const BarsEntry& given, float top);
    // A child of `parent` named `name` with a particle emitter of `look`'s values.
    static engine::ParticleEmitter& AddParticles(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                                 const engine::ParticleEmitter& look, engine::Vec3 at = {});
    // The object at `path` under `root`; a fault names the entry's field when there is none.
    static engine::GameObject* Part(engine::GameObject& root, const std::string& path, const std::string& file,
                                    const std::string& field, const std::string& what, std::vector<std::string>& errors);

private:
    const SceneAssets& assets_;
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers_;
    std::map<std::string, std::vector<std::string>> controllerFaults_;
    std::optional<std::set<std::string>> clips_;
};

}  // namespace scenes
