// An animator's controller, as template data: its parameters with their defaults, its clips, and
// its states in order; the state played is the first whose conditions all hold (the first state when
// none does). A state's clip plays at the animator's speed times the state's speed, times the value
// of its speed parameter when it names one.
//
//   {"parameters": {"isMoving": false, "isAttacked": false, "isDead": false, "attackSpeed": 1.0},
//    "include": "Humanoid.json",
//    "blend": 0.15,
//    "clips": {"Idle":   {"length": 1.0, "loop": true},
//              "Walk":   {"length": 0.8, "loop": true,
//                         "tracks": {"Model/Body/LeftLeg": [{"time": 0, "rotation": [30, 0, 0]},
//                                                           {"time": 0.4, "rotation": [-30, 0, 0]},
//                                                           {"time": 0.8, "rotation": [30, 0, 0]}],
//                                    "Model/Body":         [{"time": 0, "position": [0, 0.05, 0]},
//                                                           {"time": 0.4, "position": [0, 0, 0]}]}},
//              "Attack": {"length": 1.0, "events": [{"time": 0.5, "method": "Attack"},
//                                                   {"time": 0.8, "method": "StopAttackk"}]},
//              "Die":    {"length": 1.2, "loop": false,
//                         "tracks": {"Model": [{"time": 0}, {"time": 0.6, "rotation": [-90, 0, 0], "scale": [1, 0.9, 1]}]}}},
//    "states": [{"name": "Dead", "clip": "Die", "when": {"isDead": true}, "blend": 0.05},
//               {"name": "Attack", "clip": "Attack", "when": {"isAttacked": true}, "speedParameter": "attackSpeed"},
//               {"name": "Walk", "clip": "Walk", "when": {"isMoving": true}, "speed": 1.0, "blend": 0.1},
//               {"name": "Idle", "clip": "Idle"}]}
//
// A condition on a bool parameter is true or false; on a float parameter it is an object of
// comparisons {">": 0.5}, {">=": 0}, {"<": 2}, {"<=": 1} (all must hold).
//
// Poses. A clip's "tracks" move the model's parts: each names a part by its path of child names
// under the animator's object ("Model/Body/RightArm"; never "" - the object itself is game code's
// to turn and move) and lists keys by time, each strictly later than the one before and within
// the clip (0 to its length). A key's "position" is added to the part's rest position, its
// "rotation" (Euler degrees) turns it after its rest rotation, its "scale" multiplies its rest
// scale; a key leaves out what does not change ([0, 0, 0], [0, 0, 0] and [1, 1, 1]). Between keys
// the animator interpolates (rotations by slerp); before the first key the first holds, after the
// last the last. A part the playing clip does not name stands at rest.
//
// Crossfades. On a change of state the pose blends from the pose at the change to the new state's
// over the state's "blend" seconds, else the controller's "blend" (0.15 when left out; 0 cuts; see
// Animator.h).
//
// Shared clips. "include" names a clip file (or a list of them), relative to the including file:
// its clips (and those of the files it includes, at most 4 deep) join this file's; a clip of the
// including file replaces an included clip of the same name. Only an included file's "clips" and
// "include" are read. Several unit kinds thus share one humanoid clip set.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/PoseSampling.h"

namespace engine {

class GameObject;

class AnimatorController {
public:
    struct Parameter {
        enum class Type { Bool, Float };
        std::string name;
        Type type = Type::Bool;
        float defaultValue = 0;  // a bool as 0 or 1
    };
    struct Condition {
        enum class Op { Is, Greater, GreaterOrEqual, Less, LessOrEqual };
        int parameter = 0;
        Op op = Op::Is;
        float value = 0;
        bool Holds(float v) const;
    };
    struct State {
        std::string name;
        int clip = 0;
        float speed = 1;
        int speedParameter = -1;
        float blend = 0.15f;  // seconds of the crossfade into this state (its own, else the controller's)
        std::vector<Condition> conditions;
    };

    // Faults are added to `errors` as "<where>: <path>: <what>" (a fault inside an included file
    // names that file); null when the controller is unusable. Includes are read relative to
    // `baseDir`, or to the folder of `where` when it is empty.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& json, const std::string& where,
                                                           std::vector<std::string>& errors,
                                                           const std::string& baseDir = {});
    // Reads and parses a controller file; faults (a missing file, bad JSON) name the file.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path, std::vector<std::string>& errors);

    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    const std::vector<State>& States() const { return states_; }
    int ParameterIndex(const std::string& name) const;
    // The index of the state the parameter values select.
    int Choose(const std::vector<float>& values) const;

    // The controller-wide crossfade in seconds.
    float Blend() const { return blend_; }

    // ---- Parts ----
    // Every part path some clip's tracks name, each once.
    const std::vector<std::string>& Parts() const { return parts_; }
    // The track of clip `clip` that poses part `part` (indices into Clips() and Parts()), or -1.
    int TrackOf(int clip, int part) const {
        return clipPartTracks_[static_cast<std::size_t>(clip) * parts_.size() + static_cast<std::size_t>(part)];
    }
    // Samples a track of a clip at `time` seconds into it (rotations converted once, at load).
    PartPose Sample(int clip, int track, float time) const;
    // For template builders: adds to `missing` every part path that does not lead to a descendant
    // of `root`; true when every part is there.
    bool CheckParts(const GameObject& root, std::vector<std::string>& missing) const;

private:
    void Index();

    std::vector<Parameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<State> states_;
    float blend_ = 0.15f;
    std::vector<std::string> parts_;
    std::vector<int> clipPartTracks_;             // [clip][part], flat
    std::vector<std::vector<PoseCurve>> curves_;  // [clip][track]
};

}  // namespace engine
