// An animator's controller, as template data: its parameters with their defaults, its clips, and
// its states in order; the state played is the first whose conditions all hold (the first state when
// none does). A state's clip plays at the animator's speed times the state's speed, times the value
// of its speed parameter when it names one.
//
//   {"parameters": {"isMoving": false, "isAttacked": false, "isDead": false, "attackSpeed": 1.0},
//    "clips": {"Idle":   {"length": 1.0, "loop": true},
//              "Walk":   {"length": 0.8},
//              "Attack": {"length": 1.0, "events": [{"time": 0.5, "method": "Attack"},
//                                                   {"time": 0.8, "method": "StopAttackk"}]},
//              "Die":    {"length": 1.2, "loop": false}},
//    "states": [{"name": "Dead", "clip": "Die", "when": {"isDead": true}},
//               {"name": "Attack", "clip": "Attack", "when": {"isAttacked": true}, "speedParameter": "attackSpeed"},
//               {"name": "Walk", "clip": "Walk", "when": {"isMoving": true}, "speed": 1.0},
//               {"name": "Idle", "clip": "Idle"}]}
//
// A condition on a bool parameter is true or false; on a float parameter it is an object of
// comparisons {">": 0.5}, {">=": 0}, {"<": 2}, {"<=": 1} (all must hold).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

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
        std::vector<Condition> conditions;
    };

    // Faults are added to `errors` as "<where>: <path>: <what>"; null when the controller is unusable.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& json, const std::string& where,
                                                           std::vector<std::string>& errors);
    // Reads and parses a controller file; faults (a missing file, bad JSON) name the file.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path, std::vector<std::string>& errors);

    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    const std::vector<State>& States() const { return states_; }
    int ParameterIndex(const std::string& name) const;
    // The index of the state the parameter values select.
    int Choose(const std::vector<float>& values) const;

private:
    std::vector<Parameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<State> states_;
};

}  // namespace engine
