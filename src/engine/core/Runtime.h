// The engine at run time: the clock, the scenes and their objects, the scheduler, the tweens and
// the services, and the frame. One Runtime is current at a time (game code reaches the services
// through it, as a phone game reaches its platform).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/haptics/HapticsDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppFocus.h"
#include "engine/services/DataFiles.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/services/Screen.h"
#include "engine/services/Trace.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Steps of the frame that later layers plug into (see Runtime::Tick for the whole order).
enum class Phase { Input, PointerEvents, Animators, Navigation, Cameras, Render, Count };

class Runtime {
public:
    Runtime(std::string dataDirectory, std::uint64_t seed = 1);
    Runtime(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    Time& time() { return time_; }
    Trace& trace() { return trace_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweener& tweens() { return tweens_; }
    SceneManager& scenes() { return scenes_; }
    DataFiles& files() { return files_; }
    Preferences& prefs() { return prefs_; }
    Random& random() { return random_; }
    Screen& screen() { return screen_; }
    Analytics& analytics() { return analytics_; }
    AppFocus& focus() { return focus_; }
    // Sound and vibration: the recording devices unless a platform sets its own. Set a device before
    // the scenes are loaded: the sources made on the old device are gone with it.
    AudioDevice& audio() { return *audio_; }
    HapticsDevice& haptics() { return *haptics_; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);
    void SetHapticsDevice(std::unique_ptr<HapticsDevice> device);

    // Builds the named scene at once (start-up, tests): its objects are created before this returns.
    void LoadSceneNow(const std::string& name);
    Scene& ActiveScene() { return *active_; }
    // The objects that survive scene loads.
    Scene& PersistentScene() { return *persistent_; }

    static constexpr int kMaxStepsPerFrame = 8;

    // One frame: StepsPerFrame() steps of `deltaTime` seconds of game time each (at most `maxSteps`;
    // the run's very first step is 0 s long, whatever is passed), then the render step. A step that
    // pauses the runtime is the frame's last. While paused, a frame runs no step (see SetPaused).
    void Tick(float deltaTime, int maxSteps = kMaxStepsPerFrame);
    // Headless: one frame of fixed steps of 1/60 s; RunFor runs frames until `seconds` more game
    // seconds have passed, the last frame's steps cut to end there. A runtime that stands paused for
    // as many frames as those seconds would draw gives up there: nothing is left to resume it.
    void Step() { Tick(Time::kHeadlessStep); }
    void RunFor(double seconds);
    // The steps of `deltaTime` it takes from now until game time reaches `endTime` (0 once it has),
    // counted up to kMaxStepsPerFrame.
    int StepsUntil(double endTime, float deltaTime) const;
    void AddPhaseHandler(Phase phase, std::function<void()> handler);

    // How many steps of game time a frame runs: 1 at start, up to kMaxStepsPerFrame (other values are
    // taken to the nearest of those). Each step is a whole step of the frame's order, so a game run
    // at two steps a frame goes twice as fast as it is drawn with the rules and timings of one.
    void SetStepsPerFrame(int steps);
    int StepsPerFrame() const { return stepsPerFrame_; }
    // Stops the game's clock, or starts it again where it stood ("paused" in the trace, with
    // `paused`). A paused frame takes the pointer (input and pointer events: the interface answers,
    // no world tap is made), runs the tweens that run while paused, the deferred destroys and the
    // scene switch, and draws; no game time passes, and no first frame, update, timer, sequence,
    // other tween, animator, agent or camera runs. The audio device holds its sounds meanwhile.
    // Asked for during a step, the pause begins after it. A runtime being destroyed keeps its state.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // The per-run state of an engine layer above the core (pointer, animators, agents, cameras):
    // made on first use as T(Runtime&), destroyed with the runtime after its scenes.
    template <class T>
    T& Extension() {
        const std::type_index key(typeid(T));
        for (auto& e : extensions_)
            if (e.first == key) return *static_cast<T*>(e.second.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        extensions_.emplace_back(key, std::move(made));
        return ref;
    }

    // Copies a template (with its components' configured values) under `parent`, or as a root of the
    // active scene; the copy is created at once when it is active.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Transform* parent, Vec3 position, Quat rotation);
    // Deferred to the end of the frame; the object reads as gone from then on.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void SurviveLoads(GameObject& object);
    // Looks in the active scene, then among the surviving objects.
    GameObject* Find(std::string_view path) const;

    // Creates the waiting components of an object and its active descendants (engine use).
    void CreateSubtree(GameObject& root);
    void NotifyDeactivated(GameObject& root);
    void NotifyEnabledChanged(Component& c, bool enabled);

private:
    // One step of game time: every phase of the frame but the render step.
    void RunStep(float deltaTime);
    void RunPausedFrame(float deltaTime);
    void RunPhase(Phase phase);
    void SwitchPendingScene();
    void RunFirstFrames();
    void RunUpdates();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void SwitchScene(const std::string& name);
    // Its disable and destroy steps, once; the memory goes with its object.
    void Retire(Component& c);
    void Compact();
    static std::unique_ptr<GameObject> CopyTree(const GameObject& src, class CloneMap& map,
                                                std::vector<Component*>& copies);

    Time time_;
    Trace trace_;
    Scheduler scheduler_;
    Tweener tweens_;
    SceneManager scenes_;
    DataFiles files_;
    Preferences prefs_;
    Random random_;
    Screen screen_;
    Analytics analytics_;
    AppFocus focus_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<HapticsDevice> haptics_;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> components_;  // created components, in creation order
    std::vector<Component*> updaters_;    // those of them that may have an update of their own
    std::vector<Component*> pendingFirstFrame_;
    size_t pendingAtLastLook_ = 0;           // the waiting list's size when it was last looked at
    std::uint64_t activityAtLastLook_ = 0;  // and the objects' activity then
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> destroyComponentQueue_;
    std::vector<std::function<void()>> phases_[static_cast<int>(Phase::Count)];
    bool started_ = false;  // the first step has run
    bool drawn_ = false;    // the first frame has run
    bool paused_ = false;
    bool closing_ = false;  // the destructor has begun
    int stepsPerFrame_ = 1;
    bool compactNeeded_ = false;
    Runtime* previous_ = nullptr;
    // Last member: destroyed first, while the services it may use still exist.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
};

}  // namespace engine
