// The animators of a crowded fight, headless: 250 soldiers, each posing 8 parts (the body, the
// head, two legs, two arms, the weapon and the shield) from a humanoid controller, stepped in fixed
// frames of 1/60 s through the engine's own frame (its animators step).
//   BM_AnimatorsWalking     every soldier walks (8 tracks of 3 to 5 keys), no state changes.
//   BM_AnimatorsSwitching   every soldier turns between walking and attacking every 0.3 s, the
//                           soldiers out of step with each other, so that half of them are in a
//                           0.15 s crossfade at any frame.
// Counters: frame_share_pct, the time of one frame as a percentage of the 16.7 ms frame of a 60 Hz
// phone (goal: well under 1.2 %, i.e. 0.2 ms); allocs_per_frame, the heap allocations of a frame
// once the parts are bound (goal: 0).
//
//   animation_bench        run the benchmarks (Google Benchmark's flags apply)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {
std::size_t allocations = 0;
}  // namespace

// Counts the heap allocations of the whole program (the counter is read around the frames). The
// compiler takes the library's operator new for granted and would flag the free() below.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSoldiers = 250;
using Clock = std::chrono::steady_clock;

const char* kHumanoid = R"({
  "parameters": {"isAttacked": false},
  "blend": 0.15,
  "clips": {
    "Walk": {"length": 0.8, "tracks": {
      "Model/Body":                 [{"time": 0, "position": [0, 0.05, 0]}, {"time": 0.2, "position": [0, 0, 0]},
                                     {"time": 0.4, "position": [0, 0.05, 0]}, {"time": 0.6, "position": [0, 0, 0]},
                                     {"time": 0.8, "position": [0, 0.05, 0]}],
      "Model/Body/Head":            [{"time": 0, "rotation": [0, -5, 0]}, {"time": 0.4, "rotation": [0, 5, 0]},
                                     {"time": 0.8, "rotation": [0, -5, 0]}],
      "Model/Body/LeftLeg":         [{"time": 0, "rotation": [30, 0, 0]}, {"time": 0.4, "rotation": [-30, 0, 0]},
                                     {"time": 0.8, "rotation": [30, 0, 0]}],
      "Model/Body/RightLeg":        [{"time": 0, "rotation": [-30, 0, 0]}, {"time": 0.4, "rotation": [30, 0, 0]},
                                     {"time": 0.8, "rotation": [-30, 0, 0]}],
      "Model/Body/LeftArm":         [{"time": 0, "rotation": [-25, 0, 5]}, {"time": 0.4, "rotation": [25, 0, 5]},
                                     {"time": 0.8, "rotation": [-25, 0, 5]}],
      "Model/Body/RightArm":        [{"time": 0, "rotation": [25, 0, -5]}, {"time": 0.4, "rotation": [-25, 0, -5]},
                                     {"time": 0.8, "rotation": [25, 0, -5]}],
      "Model/Body/RightArm/Weapon": [{"time": 0, "rotation": [10, 0, 0]}, {"time": 0.4, "rotation": [-10, 0, 0]},
                                     {"time": 0.8, "rotation": [10, 0, 0]}],
      "Model/Body/LeftArm/Shield":  [{"time": 0, "position": [0, 0, 0.02]}, {"time": 0.4, "position": [0, 0, -0.02]},
                                     {"time": 0.8, "position": [0, 0, 0.02]}]}},
    "Attack": {"length": 0.6, "events": [{"time": 0.3, "method": "Attack"}], "tracks": {
      "Model/Body":                 [{"time": 0, "rotation": [0, 0, 0]}, {"time": 0.3, "rotation": [10, -20, 0]},
                                     {"time": 0.6, "rotation": [0, 0, 0]}],
      "Model/Body/Head":            [{"time": 0, "rotation": [5, 0, 0]}],
      "Model/Body/LeftLeg":         [{"time": 0, "rotation": [-15, 0, 0]}],
      "Model/Body/RightLeg":        [{"time": 0, "rotation": [15, 0, 0]}],
      "Model/Body/LeftArm":         [{"time": 0, "rotation": [-40, 0, 10]}],
      "Model/Body/RightArm":        [{"time": 0, "rotation": [-120, 0, 0]}, {"time": 0.3, "rotation": [40, 0, 0]},
                                     {"time": 0.6, "rotation": [-120, 0, 0]}],
      "Model/Body/RightArm/Weapon": [{"time": 0, "scale": [1, 1, 1]}, {"time": 0.3, "scale": [1, 1.2, 1]},
                                     {"time": 0.6, "scale": [1, 1, 1]}],
      "Model/Body/LeftArm/Shield":  [{"time": 0, "position": [0, 0, 0.05]}]}}},
  "states": [{"name": "Attack", "clip": "Attack", "when": {"isAttacked": true}},
             {"name": "Walk", "clip": "Walk"}]})";

class Crowd {
public:
    Crowd() : dir_(TempDir()), rt_(dir_.string(), 1) {
        std::vector<std::string> errors;
        auto controller = engine::AnimatorController::Parse(nlohmann::json::parse(kHumanoid), "Humanoid.json", errors);
        if (!controller) {
            error_ = errors.empty() ? "the controller did not load" : errors.front();
            return;
        }
        rt_.scenes().Register("Fight", [&](engine::Scene& s) {
            for (int i = 0; i < kSoldiers; ++i) {
                engine::GameObject& root = s.CreateObject("Soldier");
                root.transform().SetLocalPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
                engine::GameObject& body = root.AddChild("Model").AddChild("Body");
                body.AddChild("Head").transform().SetLocalPosition({0, 0.6f, 0});
                body.AddChild("LeftLeg").transform().SetLocalPosition({-0.15f, -0.3f, 0});
                body.AddChild("RightLeg").transform().SetLocalPosition({0.15f, -0.3f, 0});
                body.AddChild("LeftArm").AddChild("Shield");
                body.AddChild("RightArm").AddChild("Weapon");
                animators_.push_back(&root.AddComponent<engine::Animator>(controller));
            }
        });
        rt_.LoadSceneNow("Fight");
        std::vector<std::string> missing;
        if (animators_.front()->MissingParts(missing)) error_ = "a soldier lacks " + missing.front();
    }
    ~Crowd() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::string& Error() const { return error_; }
    engine::Runtime& rt() { return rt_; }
    // Walking or attacking in turns of 18 frames, every soldier a frame out of step with the one before.
    void Switch(long frame, bool switching) {
        if (!switching) return;
        for (int i = 0; i < kSoldiers; ++i) animators_[i]->SetBool("isAttacked", ((frame + i) / 18) % 2 == 1);
    }
    bool AllPosed() const {
        for (auto* a : animators_)
            if (a->CurrentState().empty()) return false;
        return true;
    }
    int Blending() const {
        int n = 0;
        for (auto* a : animators_) n += a->BlendWeight() < 1 ? 1 : 0;
        return n;
    }

private:
    static std::filesystem::path TempDir() {
        auto dir = std::filesystem::temp_directory_path() /
                   ("kingsroll-bench-" + std::to_string(std::random_device{}()) + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        return dir;
    }
    std::filesystem::path dir_;
    engine::Runtime rt_;
    std::vector<engine::Animator*> animators_;
    std::string error_;
};

void Run(benchmark::State& state, bool switching) {
    Crowd crowd;
    if (!crowd.Error().empty()) return state.SkipWithError(crowd.Error().c_str());
    long frame = 0;
    // The first frames bind the parts; parameters are set between frames, as game code does.
    for (; frame < 60; ++frame) {
        crowd.Switch(frame, switching);
        crowd.rt().Step();
    }
    if (!crowd.AllPosed()) return state.SkipWithError("a soldier's animator is not playing");
    double share = 0;
    std::size_t allocs = 0;
    long blending = 0;
    for (auto _ : state) {
        crowd.Switch(frame++, switching);
        const std::size_t before = allocations;
        const auto t0 = Clock::now();
        crowd.rt().Step();
        share += std::chrono::duration<double>(Clock::now() - t0).count() / kFrameSeconds;
        allocs += allocations - before;
        blending += crowd.Blending();
    }
    state.counters["frame_share_pct"] = benchmark::Counter(100.0 * share, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["blending"] = benchmark::Counter(static_cast<double>(blending), benchmark::Counter::kAvgIterations);
}

void BM_AnimatorsWalking(benchmark::State& state) {
    state.SetLabel("250 soldiers x 8 parts walking; goal: frame_share_pct well under 1.2, allocs_per_frame 0");
    Run(state, false);
}
void BM_AnimatorsSwitching(benchmark::State& state) {
    state.SetLabel("250 soldiers x 8 parts, walk <-> attack every 0.3 s; same goals");
    Run(state, true);
}

BENCHMARK(BM_AnimatorsWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorsSwitching)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
