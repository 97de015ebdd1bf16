// Reading animator controllers from template data (see AnimatorController.h).
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine {
namespace {
using json = nlohmann::json;

struct Reader {
    const std::string& where;
    std::vector<std::string>& errors;
    void Fault(const std::string& path, const std::string& what) { errors.push_back(where + ": " + path + ": " + what); }
    bool Number(const json& j, const std::string& path, float& out) {
        if (!j.is_number() || !std::isfinite(j.get<double>())) {
            Fault(path, "must be a number");
            return false;
        }
        out = j.get<float>();
        return true;
    }
};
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
    Reader r{where, errors};
    size_t before = errors.size();
    auto c = std::make_shared<AnimatorController>();
    if (!j.is_object()) {
        r.Fault("(controller)", "must be an object");
        return nullptr;
    }
    if (j.contains("parameters")) {
        if (!j["parameters"].is_object()) r.Fault("parameters", "must be an object of names and defaults");
        else
            for (auto it = j["parameters"].begin(); it != j["parameters"].end(); ++it) {
                Parameter p;
                p.name = it.key();
                if (it->is_boolean()) {
                    p.type = Parameter::Type::Bool;
                    p.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
                } else if (it->is_number()) {
                    p.type = Parameter::Type::Float;
                    r.Number(*it, "parameters." + p.name, p.defaultValue);
                } else {
                    r.Fault("parameters." + p.name, "must be true, false or a number");
                    continue;
                }
                c->parameters_.push_back(p);
            }
    }
    if (!j.contains("clips") || !j["clips"].is_object()) {
        r.Fault("clips", "must be an object of clips by name");
    } else {
        for (auto it = j["clips"].begin(); it != j["clips"].end(); ++it) {
            std::string path = "clips." + it.key();
            AnimationClip clip;
            clip.name = it.key();
            const json& cj = *it;
            if (!cj.is_object()) {
                r.Fault(path, "must be an object");
                continue;
            }
            if (cj.contains("length") && r.Number(cj["length"], path + ".length", clip.length) && !(clip.length > 0))
                r.Fault(path + ".length", "must be above 0");
            if (cj.contains("loop")) {
                if (cj["loop"].is_boolean()) clip.loop = cj["loop"].get<bool>();
                else r.Fault(path + ".loop", "must be true or false");
            }
            if (cj.contains("events")) {
                if (!cj["events"].is_array()) r.Fault(path + ".events", "must be a list");
                else
                    for (size_t i = 0; i < cj["events"].size(); ++i) {
                        const json& ej = cj["events"][i];
                        std::string ep = path + ".events[" + std::to_string(i) + "]";
                        AnimationEvent e;
                        if (!ej.is_object() || !ej.contains("time") || !ej.contains("method") ||
                            !ej["method"].is_string() || ej["method"].get<std::string>().empty()) {
                            r.Fault(ep, "must be {\"time\": seconds, \"method\": name}");
                            continue;
                        }
                        if (!r.Number(ej["time"], ep + ".time", e.time)) continue;
                        if (e.time < 0 || e.time > clip.length) {
                            r.Fault(ep + ".time", "must lie within the clip (0 to its length)");
                            continue;
                        }
                        e.method = ej["method"].get<std::string>();
                        clip.events.push_back(e);
                    }
                std::stable_sort(clip.events.begin(), clip.events.end(),
                                 [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            }
            c->clips_.push_back(clip);
        }
    }
    auto clipIndex = [&](const std::string& name) {
        for (size_t i = 0; i < c->clips_.size(); ++i)
            if (c->clips_[i].name == name) return static_cast<int>(i);
        return -1;
    };
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        r.Fault("states", "must be a list of at least one state");
    } else {
        for (size_t i = 0; i < j["states"].size(); ++i) {
            const json& sj = j["states"][i];
            std::string path = "states[" + std::to_string(i) + "]";
            if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() || !sj.contains("clip") ||
                !sj["clip"].is_string()) {
                r.Fault(path, "must have a \"name\" and a \"clip\"");
                continue;
            }
            State s;
            s.name = sj["name"].get<std::string>();
            path = "states." + s.name;
            s.clip = clipIndex(sj["clip"].get<std::string>());
            if (s.clip < 0) r.Fault(path + ".clip", "no clip named \"" + sj["clip"].get<std::string>() + "\"");
            if (sj.contains("speed") && r.Number(sj["speed"], path + ".speed", s.speed) && s.speed < 0)
                r.Fault(path + ".speed", "must not be negative");
            if (sj.contains("speedParameter")) {
                std::string name = sj["speedParameter"].is_string() ? sj["speedParameter"].get<std::string>() : "";
                s.speedParameter = c->ParameterIndex(name);
                if (s.speedParameter < 0 || c->parameters_[s.speedParameter].type != Parameter::Type::Float)
                    r.Fault(path + ".speedParameter", "must name a float parameter");
            }
            if (sj.contains("when")) {
                const json& w = sj["when"];
                if (!w.is_object()) r.Fault(path + ".when", "must be an object of conditions");
                else
                    for (auto it = w.begin(); it != w.end(); ++it) {
                        std::string cp = path + ".when." + it.key();
                        int p = c->ParameterIndex(it.key());
                        if (p < 0) {
                            r.Fault(cp, "no parameter of that name");
                            continue;
                        }
                        if (c->parameters_[p].type == Parameter::Type::Bool) {
                            if (!it->is_boolean()) {
                                r.Fault(cp, "a bool parameter's condition is true or false");
                                continue;
                            }
                            s.conditions.push_back({p, Condition::Op::Is, it->get<bool>() ? 1.0f : 0.0f});
                            continue;
                        }
                        if (!it->is_object() || it->empty()) {
                            r.Fault(cp, "a float parameter's condition is an object like {\">\": 0.5}");
                            continue;
                        }
                        for (auto op = it->begin(); op != it->end(); ++op) {
                            Condition cond{p, Condition::Op::Greater, 0};
                            if (op.key() == ">") cond.op = Condition::Op::Greater;
                            else if (op.key() == ">=") cond.op = Condition::Op::GreaterOrEqual;
                            else if (op.key() == "<") cond.op = Condition::Op::Less;
                            else if (op.key() == "<=") cond.op = Condition::Op::LessOrEqual;
                            else {
                                r.Fault(cp + "." + op.key(), "is not one of >, >=, <, <=");
                                continue;
                            }
                            if (r.Number(*op, cp + "." + op.key(), cond.value)) s.conditions.push_back(cond);
                        }
                    }
            }
            c->states_.push_back(s);
        }
    }
    if (errors.size() != before) return nullptr;
    return c;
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
