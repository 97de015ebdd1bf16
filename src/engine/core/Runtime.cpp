#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/CloneMap.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(std::string dataDirectory, std::uint64_t seed)
    : trace_(time_),
      scheduler_(time_),
      files_(std::move(dataDirectory), &trace_),
      prefs_(files_, &trace_),
      random_(seed),
      screen_(&trace_),
      analytics_(&trace_, &files_),
      audio_(std::make_unique<RecordingAudioDevice>(&trace_, time_)),
      haptics_(std::make_unique<HapticsDevice>(&trace_)),
      active_(std::make_unique<Scene>("", *this)),
      persistent_(std::make_unique<Scene>("(survives loads)", *this)),
      previous_(g_current) {
    persistent_->live_ = true;
    g_current = this;
}

Runtime::~Runtime() {
    closing_ = true;
    // Scenes go first, while the services they may call in their destroy steps still exist.
    for (auto* scene : {active_.get(), persistent_.get()}) {
        while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
    }
    scheduler_.Clear();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine runtime is running");
    return *g_current;
}
Runtime* Runtime::CurrentOrNull() { return g_current; }

void Runtime::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    audio_ = std::move(device);
    audio_->SetPaused(paused_);
}

void Runtime::SetHapticsDevice(std::unique_ptr<HapticsDevice> device) {
    if (device) haptics_ = std::move(device);
}

void Runtime::AddPhaseHandler(Phase phase, std::function<void()> handler) {
    phases_[static_cast<int>(phase)].push_back(std::move(handler));
}

// A frame's step, in this order (the game's timings rely on it):
//   1. input                     platform or script feeds the pointer
//   2. pointer events            press, drag begin/step/end, clicks, world taps
//   3. first frames              OnFirstFrame of every component created since the last step
//   4. updates                   OnUpdate of every active, enabled, started component
//   5. timers and sequences      due named timers and timed sequences, by due time
//   6. tweens
//   7. animators                 states, clip times and their events
//   8. navigation agents
//   9. cameras                   live virtual camera, blend, noise; the main camera follows
//  10. deferred destroys and the scene switch
// and after the frame's last step:
//  11. render
void Runtime::Tick(float deltaTime, int maxSteps) {
    if (drawn_) time_.drawnFrame += 1;
    drawn_ = true;
    if (paused_ && started_) {
        RunPausedFrame(deltaTime);
        return;
    }
    // The count is read again after each step: a step may change it (a fight begins or ends).
    for (int step = 0; step < std::max(1, std::min(stepsPerFrame_, maxSteps)); ++step) {
        if (step > 0 && paused_) break;
        RunStep(deltaTime);
    }
    RunPhase(Phase::Render);
}

void Runtime::RunPhase(Phase p) {
    // By index and on a copy: a handler may add handlers (a layer made on first use).
    auto& handlers = phases_[static_cast<int>(p)];
    for (size_t i = 0; i < handlers.size(); ++i) {
        auto handler = handlers[i];
        handler();
    }
}

void Runtime::RunStep(float deltaTime) {
    if (!started_) {
        started_ = true;
        time_.frame = 0;
        time_.time = 0;
        time_.deltaTime = 0;
    } else {
        time_.frame += 1;
        time_.deltaTime = deltaTime;
        time_.time += deltaTime;
    }
    RunPhase(Phase::Input);
    RunPhase(Phase::PointerEvents);
    RunFirstFrames();
    RunUpdates();
    scheduler_.RunDue();
    tweens_.Update(time_.deltaTime);
    RunPhase(Phase::Animators);
    RunPhase(Phase::Navigation);
    RunPhase(Phase::Cameras);
    ProcessDestroys();
    SwitchPendingScene();
}

void Runtime::RunPausedFrame(float deltaTime) {
    RunPhase(Phase::Input);
    RunPhase(Phase::PointerEvents);
    tweens_.Update(deltaTime, true);
    ProcessDestroys();
    SwitchPendingScene();
    RunPhase(Phase::Render);
}

void Runtime::SwitchPendingScene() {
    if (!scenes_.pending_.empty()) {
        std::string name = std::move(scenes_.pending_);
        scenes_.pending_.clear();
        SwitchScene(name);
    } else if (scenes_.async_ && time_.frame > scenes_.asyncFrame_) {
        auto load = std::move(scenes_.async_);
        SwitchScene(load->scene);
        load->progress = 1;
        load->isDone = true;
    }
}

void Runtime::RunFor(double seconds) {
    const double end = time_.time + seconds;
    if (!started_) Step();
    const double patience = seconds / Time::kHeadlessStep + 1;
    for (double pausedFrames = 0; time_.time + 1e-7 < end;) {
        if (paused_ && ++pausedFrames > patience) return;
        Tick(Time::kHeadlessStep, StepsUntil(end, Time::kHeadlessStep));
    }
}

int Runtime::StepsUntil(double endTime, float deltaTime) const {
    // As the steps will add it up, so that the count is exact.
    double t = time_.time;
    int steps = 0;
    while (steps < kMaxStepsPerFrame && t + 1e-7 < endTime) {
        t += started_ || steps > 0 ? deltaTime : 0.0f;
        ++steps;
        if (!(deltaTime > 0)) break;
    }
    return steps;
}

void Runtime::SetStepsPerFrame(int steps) { stepsPerFrame_ = std::clamp(steps, 1, kMaxStepsPerFrame); }

void Runtime::SetPaused(bool paused) {
    if (paused == paused_ || closing_) return;
    paused_ = paused;
    audio_->SetPaused(paused);
    trace_.Emit("paused", {{"paused", paused}});
}

void Runtime::RunFirstFrames() {
    // Components waiting for their object to be activated (a pool's copies) wait until some object
    // or component is switched on or off, or a new one is created: nothing else can wake them.
    if (pendingFirstFrame_.size() == pendingAtLastLook_ && GameObject::ActivityVersion() == activityAtLastLook_) return;
    // A first frame may create more components; they get theirs in this same step.
    for (int guard = 0; guard < 16 && !pendingFirstFrame_.empty(); ++guard) {
        auto pending = std::move(pendingFirstFrame_);
        pendingFirstFrame_.clear();
        for (Component* c : pending) {
            if (c->destroyed_ || c->started_) continue;
            if (!c->IsActiveAndEnabled()) {
                pendingFirstFrame_.push_back(c);
                continue;
            }
            c->started_ = true;
            c->OnFirstFrame();
        }
        // Those still waiting for activation wait for a later frame.
        bool anyNew = std::any_of(pendingFirstFrame_.begin(), pendingFirstFrame_.end(),
                                  [](Component* c) { return c->IsActiveAndEnabled() && !c->started_; });
        if (!anyNew) break;
    }
    pendingAtLastLook_ = pendingFirstFrame_.size();
    activityAtLastLook_ = GameObject::ActivityVersion();
}

void Runtime::RunUpdates() {
    bool idle = false;
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c->updates_ || c->destroyed_) {
            idle = true;
            continue;
        }
        if (!c->started_ || !c->IsActiveAndEnabled()) continue;
        c->OnUpdate();
        idle = idle || !c->updates_;
    }
    // Those without an update of their own are asked once, then left out (in creation order still).
    if (idle) std::erase_if(updaters_, [](Component* c) { return !c->updates_ || c->destroyed_; });
}

void Runtime::CreateSubtree(GameObject& root) {
    if (!root.scene_ || !root.scene_->live_ || !root.ActiveInHierarchy()) return;
    std::vector<GameObject*> order;
    root.CollectPreOrder(order);
    std::vector<Handle<GameObject>> objects(order.begin(), order.end());
    for (auto& h : objects) {
        GameObject* o = h.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            if (!c->created_) {
                c->created_ = true;
                components_.push_back(c);
                updaters_.push_back(c);
                pendingFirstFrame_.push_back(c);
                c->OnCreate();
            }
            if (!c->enabledCalled_ && c->enabled_ && !c->destroyed_ && o->ActiveInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

void Runtime::NotifyDeactivated(GameObject& root) {
    std::vector<GameObject*> order;
    root.CollectPreOrder(order);
    for (GameObject* o : order)
        for (auto& c : o->components_) {
            if (!c->created_) continue;
            scheduler_.StopAll(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
}

void Runtime::NotifyEnabledChanged(Component& c, bool enabled) {
    if (!c.created_ || !c.gameObject().ActiveInHierarchy()) return;
    if (enabled && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!enabled && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

std::unique_ptr<GameObject> Runtime::CopyTree(const GameObject& src, CloneMap& map, std::vector<Component*>& copies) {
    auto dst = std::make_unique<GameObject>(src.Name());
    map.Add(&src, dst.get());
    dst->SetActive(src.ActiveSelf());
    Transform& t = dst->transform();
    if (const RectTransform* r = src.rect()) {
        RectTransform& nr = t.EnsureRect();
        nr.anchorMin = r->anchorMin;
        nr.anchorMax = r->anchorMax;
        nr.pivot = r->pivot;
        nr.anchoredPosition = r->anchoredPosition;
        nr.sizeDelta = r->sizeDelta;
    }
    t.SetLocalRotation(src.transform().LocalRotation());
    t.SetLocalScale(src.transform().LocalScale());
    for (auto& c : src.Components()) {
        auto copy = c->Clone();
        map.Add(c.get(), copy.get());
        copies.push_back(copy.get());
        dst->AttachCopy(std::move(copy));
    }
    for (auto& ch : src.Children()) {
        auto child = CopyTree(*ch, map, copies);
        dst->AdoptChild(std::move(child));
    }
    // Local position last: a rect's depends on the parent's rect.
    if (!src.rect()) t.SetLocalPosition(src.transform().LocalPosition());
    return dst;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    auto copy = CopyTree(original, map, copies);
    for (Component* c : copies) c->RemapReferences(map);
    GameObject& ref = *copy;
    if (parent) {
        parent->gameObject().AdoptChild(std::move(copy));
    } else {
        active_->Adopt(std::move(copy));
    }
    CreateSubtree(ref);
    return ref;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent, Vec3 position, Quat rotation) {
    // Placed before creation, so creation steps see the final pose.
    CloneMap map;
    std::vector<Component*> copies;
    auto copy = CopyTree(original, map, copies);
    for (Component* c : copies) c->RemapReferences(map);
    GameObject& ref = *copy;
    if (parent) {
        parent->gameObject().AdoptChild(std::move(copy));
    } else {
        active_->Adopt(std::move(copy));
    }
    ref.transform().SetPosition(position);
    ref.transform().SetRotation(rotation);
    CreateSubtree(ref);
    return ref;
}

void Runtime::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void Runtime::Destroy(Component& component) { destroyComponentQueue_.emplace_back(component); }

void Runtime::SurviveLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (root->scene_ == persistent_.get() || !root->scene_) return;
    auto owned = root->scene_->Release(*root);
    persistent_->Adopt(std::move(owned));
}

GameObject* Runtime::Find(std::string_view path) const {
    if (GameObject* o = active_->Find(path)) return o;
    return persistent_->Find(path);
}

void Runtime::DestroyNow(GameObject& object) {
    std::vector<GameObject*> order;
    object.CollectPreOrder(order);
    for (GameObject* o : order) {
        o->destroyPending_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) Retire(*o->components_[i]);
    }
    Compact();
    // Free the tree: out of its parent, or out of its scene's roots.
    if (GameObject* p = object.Parent()) {
        auto& kids = p->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == &object; });
        if (it != kids.end()) kids.erase(it);
    } else if (object.scene_) {
        object.scene_->Release(object).reset();
    }
}

void Runtime::Retire(Component& c) {
    if (c.destroyed_) return;
    if (c.created_) {
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        c.OnDestroy();
    }
    c.destroyed_ = true;
}

void Runtime::Compact() {
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(updaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingFirstFrame_, [](Component* c) { return c->destroyed_; });
}

void Runtime::ProcessDestroys() {
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++guard) {
        auto components = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c || c->destroyed_) continue;
            Retire(*c);
            Compact();
            c->gameObject().DetachDestroyed(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objects)
            if (GameObject* o = h.Get()) DestroyNow(*o);
    }
    scheduler_.Prune();
}

void Runtime::SwitchScene(const std::string& name) {
    const SceneManager::Builder* builder = scenes_.Find(name);
    if (!builder) throw std::runtime_error("no scene named \"" + name + "\"");
    while (!active_->roots_.empty()) DestroyNow(*active_->roots_.back());
    ProcessDestroys();
    active_ = std::make_unique<Scene>(name, *this);
    scenes_.active_ = name;
    (*builder)(*active_);
    active_->live_ = true;
    std::vector<Handle<GameObject>> roots;
    for (auto& r : active_->roots_) roots.emplace_back(*r);
    for (auto& h : roots)
        if (GameObject* r = h.Get()) CreateSubtree(*r);
    trace_.Emit("scene_loaded", {{"scene", name}});
}

void Runtime::LoadSceneNow(const std::string& name) { SwitchScene(name); }

}  // namespace engine
