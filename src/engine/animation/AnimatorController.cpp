// Reading animator controllers from template data (see AnimatorController.h).
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <fstream>

#include "engine/data/JsonNode.h"

namespace engine {
namespace {
using json = nlohmann::json;
using Fields = JsonNode::Fields;
}  // namespace

bool AnimatorController::Condition::Holds(float v) const {
    switch (op) {
        case Op::Is: return (v != 0) == (value != 0);
        case Op::Greater: return v > value;
        case Op::GreaterOrEqual: return v >= value;
        case Op::Less: return v < value;
        case Op::LessOrEqual: return v <= value;
    }
    return false;
}

int AnimatorController::ParameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::Choose(const std::vector<float>& values) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        const State& s = states_[i];
        bool all = std::all_of(s.conditions.begin(), s.conditions.end(), [&](const Condition& c) {
            return c.parameter < static_cast<int>(values.size()) && c.Holds(values[c.parameter]);
        });
        if (all) return static_cast<int>(i);
    }
    return 0;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const json& j, const std::string& where,
                                                                    std::vector<std::string>& errors) {
    DataFaults faults;
    auto controller = std::make_shared<AnimatorController>();
    // The format never refused fields of its own, so none of its objects does.
    JsonNode::Root(j, where, faults).Object(*controller, [&](Fields& f, AnimatorController& c) {
        f.AllowUnknown();
        f.Optional("parameters").Members(
            [&](const std::string& name, const JsonNode& n) {
                Parameter p;
                p.name = name;
                if (n.Value()->is_boolean()) {
                    p.type = Parameter::Type::Bool;
                    p.defaultValue = n.Value()->get<bool>() ? 1.0f : 0.0f;
                } else if (n.Value()->is_number()) {
                    p.type = Parameter::Type::Float;
                    n.Float(p.defaultValue);
                } else {
                    n.Expect(false, "true, false or a number");
                    return;
                }
                c.parameters_.push_back(p);
            },
            "an object of names and defaults");
        f["clips"].Members(
            [&](const std::string& name, const JsonNode& n) {
                AnimationClip clip;
                clip.name = name;
                if (!n.Value()->is_object()) {
                    n.Expect(false, "an object");
                    return;
                }
                n.Object(clip, [](Fields& cf, AnimationClip& clip) {
                    cf.AllowUnknown();
                    const JsonNode length = cf.Optional("length");
                    if (length.IsPresent() && length.Float(clip.length) && !(clip.length > 0))
                        length.Fault("must be above 0");
                    cf.Optional("loop").Bool(clip.loop);
                    cf.Optional("events").Each([&](const JsonNode& en) {
                        AnimationEvent e;
                        const bool ok = en.Object(e, [&](Fields& ef, AnimationEvent& e) {
                            ef.AllowUnknown();
                            const JsonNode time = ef["time"];
                            if (time.Float(e.time) && (e.time < 0 || e.time > clip.length))
                                time.Fault("must lie within the clip (0 to its length)");
                            ef["method"].Text(e.method, JsonNode::TextRule::NonEmpty);
                        });
                        if (ok) clip.events.push_back(e);
                    });
                    std::stable_sort(clip.events.begin(), clip.events.end(),
                                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
                });
                c.clips_.push_back(clip);
            },
            "an object of clips by name");
        auto clipIndex = [&](const std::string& name) {
            for (size_t i = 0; i < c.clips_.size(); ++i)
                if (c.clips_[i].name == name) return static_cast<int>(i);
            return -1;
        };
        const JsonNode states = f["states"];
        if (!states.IsPresent() || !states.Value()->is_array() || states.Value()->empty()) {
            states.Fault("must be a list of at least one state");
            return;
        }
        states.Each([&](const JsonNode& element) {
            // A state is named by its name once it has one.
            const json* v = element.Value();
            const bool named = v->is_object() && v->contains("name") && (*v)["name"].is_string();
            const JsonNode sn = named ? element.WithPath("states." + (*v)["name"].get<std::string>()) : element;
            State s;
            if (!v->is_object()) {
                sn.Expect(false, "an object");
                return;
            }
            sn.Object(s, [&](Fields& sf, State& s) {
                sf.AllowUnknown();
                sf["name"].Text(s.name);
                const JsonNode clip = sf["clip"];
                std::string clipName;
                if (clip.Text(clipName)) {
                    s.clip = clipIndex(clipName);
                    if (s.clip < 0) clip.Fault("no clip named \"" + clipName + "\"");
                }
                sf.Optional("speed").Float(s.speed, NumberLimits::AtLeast(0));
                const JsonNode speedParameter = sf.Optional("speedParameter");
                std::string name;
                if (speedParameter.IsPresent() && speedParameter.Text(name)) {
                    s.speedParameter = c.ParameterIndex(name);
                    if (s.speedParameter < 0 || c.parameters_[s.speedParameter].type != Parameter::Type::Float)
                        speedParameter.Fault("must name a float parameter");
                }
                sf.Optional("when").Members(
                    [&](const std::string& parameter, const JsonNode& cn) {
                        const int p = c.ParameterIndex(parameter);
                        if (p < 0) {
                            cn.Fault("no parameter of that name");
                            return;
                        }
                        const json& w = *cn.Value();
                        if (c.parameters_[p].type == Parameter::Type::Bool) {
                            if (!w.is_boolean()) cn.Fault("a bool parameter's condition is true or false");
                            else s.conditions.push_back({p, Condition::Op::Is, w.get<bool>() ? 1.0f : 0.0f});
                            return;
                        }
                        if (!w.is_object() || w.empty()) {
                            cn.Fault("a float parameter's condition is an object like {\">\": 0.5}");
                            return;
                        }
                        cn.Members([&](const std::string& op, const JsonNode& on) {
                            Condition cond{p, Condition::Op::Greater, 0};
                            if (op == ">") cond.op = Condition::Op::Greater;
                            else if (op == ">=") cond.op = Condition::Op::GreaterOrEqual;
                            else if (op == "<") cond.op = Condition::Op::Less;
                            else if (op == "<=") cond.op = Condition::Op::LessOrEqual;
                            else {
                                on.Fault("is not one of >, >=, <, <=");
                                return;
                            }
                            if (on.Float(cond.value)) s.conditions.push_back(cond);
                        });
                    },
                    "an object of conditions");
            });
            c.states_.push_back(s);
        });
    });
    if (!faults.Empty()) {
        errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path,
                                                                       std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot be read (missing?)");
        return nullptr;
    }
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        errors.push_back(path + ": not valid JSON");
        return nullptr;
    }
    return Parse(j, path, errors);
}

}  // namespace engine
