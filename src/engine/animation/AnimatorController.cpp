// Reading animator controllers from template data (see AnimatorController.h).
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/data/FloatText.h"
#include "engine/data/JsonNode.h"
#include "engine/data/JsonText.h"

namespace engine {
namespace {
using Fields = JsonNode::Fields;
namespace fs = std::filesystem;

// Files included one inside another, at most this many deep below the controller's own file.
constexpr std::size_t kIncludeDepth = 4;

// The files being read, the controller's own first, as canonical paths (an include cycle shows as
// a file met again).
using IncludeChain = std::vector<fs::path>;

// Gives one spelling to a file reached by different relative paths, so that the include chain can
// be searched by plain comparison. If the file system reports an error, the path is only tidied as
// text.
fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

// What is wrong with a track's part path, or null: a path of child names, each non-empty.
const char* PartPathFault(const std::string& path) {
    if (path.empty()) return "names the animator's own object, which is never posed (name a part under it)";
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = path.find('/', from);
        // A slash right at the start of a name catches a leading or doubled slash; the second test
        // catches a trailing one. In "Body/" the search resumes at 5, which is the path's size,
        // with no slash left.
        if (slash == from || (slash == std::string::npos && from == path.size()))
            return "has an empty name in it: a part path is child names joined by '/' (\"Model/Body/RightArm\")";
        if (slash == std::string::npos) return nullptr;
        from = slash + 1;
    }
}

// An [x, y, z] list; left out keeps `out`.
void ReadVec3(const JsonNode& n, Vec3& out) {
    if (!n.IsPresent()) return;
    if (!n.Expect(n.Value()->is_array(), "a list of 3 numbers [x, y, z]")) return;
    if (n.Value()->size() != 3) {
        n.Fault("has " + std::to_string(n.Value()->size()) + " numbers, must have 3 [x, y, z]");
        return;
    }
    // The numbers go into a copy, so a list with one bad element leaves `out` as it was instead of
    // half changed.
    Vec3 v = out;
    bool ok = n.Element(0).Float(v.x);
    // The read stands before `&& ok` so that it runs even after an earlier element failed, and
    // each bad element gets its own fault.
    ok = n.Element(1).Float(v.y) && ok;
    ok = n.Element(2).Float(v.z) && ok;
    if (ok) out = v;
}

// Reads the pose tracks of one clip. clip.length must already be read, because key times are
// checked against it. The keys must come out strictly later and later: SampleKeys walks them from
// the front and divides by the time between neighbours.
void ReadTracks(const JsonNode& tracks, AnimationClip& clip) {
    tracks.Members(
        [&](const std::string& part, const JsonNode& tn) {
            PoseTrack track;
            track.part = part;
            if (const char* fault = PartPathFault(part)) {
                tn.Fault(fault);
                return;
            }
            if (tn.Value()->is_array() && tn.Value()->empty()) {
                tn.Fault("is empty, must have at least 1 key");
                return;
            }
            // Below any time, so the first key passes the order check even at 0.
            float last = -std::numeric_limits<float>::infinity();
            const bool ok = tn.Each(
                [&](const JsonNode& kn) {
                    PoseKey k;
                    kn.Object(k, [&](Fields& kf, PoseKey& k) {
                        const JsonNode time = kf["time"];
                        if (time.Float(k.time)) {
                            if (k.time < 0 || k.time > clip.length)
                                time.Fault("must lie within the clip (0 to its length)");
                            else if (k.time <= last)
                                time.Fault("must be later than the key before it (at " + FloatText(last) + ")");
                            // Keeps the latest time met, so a key out of order does not lower the
                            // bar for those after it. With keys at 0, 0.5, 0.3 and 0.4, both 0.3
                            // and 0.4 are faults.
                            last = std::max(last, k.time);
                        }
                        ReadVec3(kf.Optional("position"), k.position);
                        ReadVec3(kf.Optional("rotation"), k.rotation);
                        ReadVec3(kf.Optional("scale"), k.scale);
                    });
                    // A key with a fault may be added too; it does no harm, since a recorded fault
                    // makes Parse return no controller.
                    track.keys.push_back(k);
                },
                "a list of keys");
            if (ok) clip.tracks.push_back(std::move(track));
        },
        "an object of key lists by part path");
}

// The clips of a "clips" object, added to `clips`; a clip replaces one of the same name.
void ReadClips(const JsonNode& clipsNode, std::vector<AnimationClip>& clips) {
    clipsNode.Members(
        [&](const std::string& name, const JsonNode& n) {
            AnimationClip clip;
            clip.name = name;
            if (!n.Value()->is_object()) {
                n.Expect(false, "an object");
                return;
            }
            n.Object(clip, [](Fields& cf, AnimationClip& clip) {
                cf.AllowUnknown();
                // The length is read before events and tracks, whose times must lie within it.
                // Left out, it stays at the clip's default of 1.
                const JsonNode length = cf.Optional("length");
                // Written as a negation so that a NaN would be refused as well. The animator
                // relies on a positive length: a looping clip's step is cut into pieces of that
                // size.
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
                // Events may be written in any order. The stable sort keeps those at the same time
                // in the order of the file, which is the order the animator fires them in.
                std::stable_sort(clip.events.begin(), clip.events.end(),
                                 [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
                ReadTracks(cf.Optional("tracks"), clip);
            });
            // A replacement takes the old clip's place in the list, and it replaces the clip
            // whole: events and tracks of the two are not merged.
            auto same = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == name; });
            if (same != clips.end()) *same = std::move(clip);
            else clips.push_back(std::move(clip));
        },
        "an object of clips by name");
}

// Declared ahead because the readers call each other in a circle: ReadIncludes, ReadInclude,
// ReadClipFile and back to ReadIncludes.
void ReadIncludes(const JsonNode& include, const fs::path& base, IncludeChain& chain, DataFaults& faults,
                  std::vector<AnimationClip>& clips);

// An included clip file: its includes first, then its own clips over them.
void ReadClipFile(const nlohmann::json& j, const std::string& file, IncludeChain& chain, DataFaults& faults,
                  std::vector<AnimationClip>& clips) {
    JsonNode::Root(j, file, faults).Object(clips, [&](Fields& f, std::vector<AnimationClip>& clips) {
        f.AllowUnknown();
        // Must run before the file's own clips are read, since the clip read later wins. Names in
        // the include are relative to this file's directory, not to the controller's.
        ReadIncludes(f.Optional("include"), fs::path(file).parent_path(), chain, faults, clips);
        ReadClips(f.Optional("clips"), clips);
    });
}

// Reads one included file and, through it, whatever that file includes. Depth and cycle are
// checked before the file is opened, so the recursion always ends; each failure is recorded at the
// include's own place in the data and adds no clips.
void ReadInclude(const JsonNode& n, const fs::path& base, IncludeChain& chain, DataFaults& faults,
                 std::vector<AnimationClip>& clips) {
    std::string name;
    if (!n.Text(name, JsonNode::TextRule::NonEmpty)) return;
    // The chain counts the controller's own file. With a limit of 4, the controller can reach a
    // fourth file through three others (chain size 4 on including it), and a fifth is refused
    // (size 5).
    if (chain.size() > kIncludeDepth) {
        n.Fault("\"" + name + "\" would nest includes more than " + std::to_string(kIncludeDepth) + " files deep");
        return;
    }
    const fs::path path = (base / name).lexically_normal();
    const fs::path canonical = Canonical(path);
    // The chain holds only the files being read at this moment, so two files may both include a
    // third; it is then simply read twice.
    if (std::find(chain.begin(), chain.end(), canonical) != chain.end()) {
        n.Fault("\"" + name + "\" is a file that is including it (an include cycle)");
        return;
    }
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        n.Fault("\"" + name + "\" cannot be read (missing?)");
        return;
    }
    const std::string file = path.string();
    const auto j = ReadJsonFile<nlohmann::json>(file, faults);
    if (!j) return;
    // On the chain only while its own includes are read; the pop below takes it off again for the
    // next file in the list.
    chain.push_back(canonical);
    ReadClipFile(*j, file, chain, faults, clips);
    chain.pop_back();
}

// "include": a file name or a list of them, read in order (a later file's clip replaces an earlier one).
void ReadIncludes(const JsonNode& include, const fs::path& base, IncludeChain& chain, DataFaults& faults,
                  std::vector<AnimationClip>& clips) {
    // A missing include is no fault and adds nothing.
    if (!include.IsPresent()) return;
    if (include.Value()->is_array())
        include.Each([&](const JsonNode& n) { ReadInclude(n, base, chain, faults, clips); });
    else if (include.Expect(include.Value()->is_string(), "a file name or a list of them"))
        ReadInclude(include, base, chain, faults, clips);
}
}  // namespace

bool AnimatorController::Condition::Holds(float v) const {
    switch (op) {
        // Compares as true or false: any value but 0 matches a condition of 1.
        case Op::Is: return (v != 0) == (value != 0);
        case Op::Greater: return v > value;
        case Op::GreaterOrEqual: return v >= value;
        case Op::Less: return v < value;
        case Op::LessOrEqual: return v <= value;
    }
    // Each operator returns above; this covers a value outside the enumeration.
    return false;
}

// Gives the parameter's place in the list, or -1. The animator indexes its values with it, so the
// order of parameters_ must not change once a controller is in use.
int AnimatorController::ParameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The first state in list order whose conditions all hold wins, so the order of states is their
// priority. With attack (attacking is true), walk (speed > 0.1) and idle (no conditions),
// attacking false and speed 0.5 give index 1, walk.
int AnimatorController::Choose(const std::vector<float>& values) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        const State& s = states_[i];
        // A state without conditions holds at all times, as all_of is true for an empty list, so
        // the states after it are never chosen. A condition on a parameter beyond `values` counts
        // as not met.
        bool all = std::all_of(s.conditions.begin(), s.conditions.end(), [&](const Condition& c) {
            return c.parameter < static_cast<int>(values.size()) && c.Holds(values[c.parameter]);
        });
        if (all) return static_cast<int>(i);
    }
    // No state's conditions hold: the first state serves as the default.
    return 0;
}

// Uses the curve prepared by Index, so a sample does not turn Euler angles into quaternions again.
// Neither index is checked: both must belong to this controller, and `track` counts within that
// clip.
PartPose AnimatorController::Sample(int clip, int track, float time) const {
    return SampleKeys(clips_[clip].tracks[track].keys, curves_[clip][track], time);
}

// Goes on after a missing part, so that one call reports them all. Adds to `missing` without
// clearing it.
bool AnimatorController::CheckParts(const GameObject& root, std::vector<std::string>& missing) const {
    bool all = true;
    for (const std::string& part : parts_)
        if (!root.Find(part)) {
            missing.push_back(part);
            all = false;
        }
    return all;
}

// Builds the tables that let the animator pose by number instead of by name: the list of parts,
// each clip's track for each part, and each track's prepared curve. They hold positions in clips_,
// so this must run again if the clips change.
void AnimatorController::Index() {
    parts_.clear();
    // Each path is listed once, in the order first met; that place is the part index the animator
    // binds by.
    for (const AnimationClip& clip : clips_)
        for (const PoseTrack& t : clip.tracks)
            if (std::find(parts_.begin(), parts_.end(), t.part) == parts_.end()) parts_.push_back(t.part);
    // One row for each clip and one column for each part, with -1 where a clip leaves the part
    // alone. With 3 parts, clip 1 and part 2 are at 1 * 3 + 2 = 5.
    clipPartTracks_.assign(clips_.size() * parts_.size(), -1);
    curves_.assign(clips_.size(), {});
    for (std::size_t c = 0; c < clips_.size(); ++c)
        for (std::size_t t = 0; t < clips_[c].tracks.size(); ++t) {
            const PoseTrack& track = clips_[c].tracks[t];
            const auto part = std::find(parts_.begin(), parts_.end(), track.part) - parts_.begin();
            clipPartTracks_[c * parts_.size() + static_cast<std::size_t>(part)] = static_cast<int>(t);
            // Pushed in track order, so curves_[c][t] belongs to tracks[t].
            curves_[c].push_back(MakePoseCurve(track));
        }
}

// Reads a whole controller and collects as many faults as it can before giving up; with even one
// fault the result is null. The order of reading matters: parameters, default blend and clips come
// before the states, which refer to them by name and are stored with indices.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& j, const std::string& where,
                                                                    std::vector<std::string>& errors,
                                                                    const std::string& baseDir) {
    DataFaults faults;
    const fs::path base = baseDir.empty() ? fs::path(where).parent_path() : fs::path(baseDir);
    // Starting with the controller's own file makes a clip file that includes it show up as a
    // cycle.
    IncludeChain chain{Canonical(where)};
    auto controller = std::make_shared<AnimatorController>();
    // The format never refused fields of its own, so none of its objects does.
    JsonNode::Root(j, where, faults).Object(*controller, [&](Fields& f, AnimatorController& c) {
        f.AllowUnknown();
        f.Optional("parameters").Members(
            [&](const std::string& name, const JsonNode& n) {
                Parameter p;
                p.name = name;
                // The type of the default decides the type of the parameter, and with it the kind
                // of condition a state may set on it.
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
        f.Optional("blend").Float(c.blend_, NumberLimits::AtLeast(0));
        const JsonNode include = f.Optional("include");
        // Included clips go in first, so the controller's own clips of the same name replace them.
        ReadIncludes(include, base, chain, faults, c.clips_);
        // A file that includes its clips need not have clips of its own.
        ReadClips(include.IsPresent() ? f.Optional("clips") : f["clips"], c.clips_);
        // Used only once the clips are complete, so the indices it gives stay valid.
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
            const nlohmann::json* v = element.Value();
            const bool named = v->is_object() && v->contains("name") && (*v)["name"].is_string();
            // Faults then say "states.walk" rather than giving only a position in the list.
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
                // The controller's default goes in first; the state's own "blend", if present,
                // overwrites it.
                s.blend = c.blend_;
                sf.Optional("blend").Float(s.blend, NumberLimits::AtLeast(0));
                const JsonNode speedParameter = sf.Optional("speedParameter");
                std::string name;
                if (speedParameter.IsPresent() && speedParameter.Text(name)) {
                    s.speedParameter = c.ParameterIndex(name);
                    // A bool parameter is refused here because its value would multiply the clip's
                    // speed.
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
                        const nlohmann::json& w = *cn.Value();
                        if (c.parameters_[p].type == Parameter::Type::Bool) {
                            if (!w.is_boolean()) cn.Fault("a bool parameter's condition is true or false");
                            else s.conditions.push_back({p, Condition::Op::Is, w.get<bool>() ? 1.0f : 0.0f});
                            return;
                        }
                        if (!w.is_object() || w.empty()) {
                            cn.Fault("a float parameter's condition is an object like {\">\": 0.5}");
                            return;
                        }
                        // Each operator becomes a condition of its own and all must hold, so {">":
                        // 0.5, "<": 2} means between 0.5 and 2, both ends left out.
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
                            // Added only when the number could be read; otherwise the state would
                            // be compared with the placeholder 0.
                            if (on.Float(cond.value)) s.conditions.push_back(cond);
                        });
                    },
                    "an object of conditions");
            });
            // Added even when a field was at fault, so reading goes on to the next state and finds
            // its faults too. The unfinished list is never handed out.
            c.states_.push_back(s);
        });
    });
    if (!faults.Empty()) {
        // Appended, so messages the caller gathered from other files stay.
        errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
        return nullptr;
    }
    // Runs last, on clips known to be without faults, and before the controller is handed out as
    // const.
    controller->Index();
    return controller;
}

// Adds the messages to `errors` and returns null both when the file cannot be read as JSON and
// when its content is refused. The path also serves as the name in fault messages.
std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path,
                                                                       std::vector<std::string>& errors) {
    DataFaults faults;
    const auto j = ReadJsonFile<nlohmann::json>(path, faults);
    if (!j) {
        errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
        return nullptr;
    }
    return Parse(*j, path, errors);
}

}  // namespace engine
