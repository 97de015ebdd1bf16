// Plays an AnimatorController on its object. Game code sets bool and float parameters by name; in
// the frame's animators step the animator picks its state from them (a change of state restarts
// the clip at 0), advances the clip by deltaTime x speed x the state's speed (x its speed
// parameter), and fires the clip's events it passed: an event at time t fires in the first step
// whose clip time reaches t (events at 0 on entering and at each loop), calling the method of that
// name on every component of this object that binds it.
//
// It also poses the model: the controller's clips name parts (descendants of this object, by
// path) and every step writes each part's local pose, its rest pose combined with the playing
// clip's sample at the clip time; a part the clip does not name goes back to rest. The parts are
// found, and their rest poses taken, on the first step (and again after SetController or Rebind);
// a path that leads nowhere is skipped (template builders check with MissingParts). This object's
// own transform is never written: game code turns and moves a unit's root.
//
// On a change of state the pose cross-fades from the pose at the change (held as it was) to the
// new state's running sample, over the new state's blend seconds, the weight going from 0 to 1
// linearly (positions and scales linearly, turns by a normalized blend the short way round, which
// over a blend's fraction of a second cannot be told from a slerp and halfway is one). The blend
// runs on deltaTime x speed - the animator's playback speed, not the state's speed or its speed
// parameter - so a quick attack still blends in over the same time, and speed 0 freezes the pose,
// blend and all. The state entered first is taken at once, without a blend. A step allocates
// nothing and looks up no name: the parts are bound once.
//
// An animator whose object is switched off (or that is disabled) puts its parts back at rest and,
// when it runs again, starts afresh from the state its parameters choose, clip at 0, as if first
// played; the parameters keep their values. (A banner hidden after playing plays from the start
// the next time it is shown.)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }
    Animator(const Animator& o);

    float speed = 1;  // playback speed of every clip (negative counts as 0)

    // Sets the controller and its parameters' defaults, and starts again from its first state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    bool HasParameter(const std::string& name) const;
    // Unknown names are ignored (reads give false / 0).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // ---- What is playing (for drawing and tests) ----
    const std::string& CurrentState() const;
    const std::string& PreviousState() const { return previousState_; }
    const AnimationClip* CurrentClip() const;
    float ClipTime() const { return static_cast<float>(clipTime_); }    // seconds into the clip (within one loop)
    float NormalizedTime() const;                   // 0..1 within the loop
    float StateTime() const { return static_cast<float>(stateTime_); }  // scaled seconds since the state was entered
    int Loops() const { return loops_; }            // completed loops of the current state

    // The crossfade's weight: 0 at a change of state, 1 once the new state's blend is over.
    float BlendWeight() const;

    // ---- Parts ----
    // Adds the controller's part paths that lead to no descendant of this object to `out`; true
    // when there are any (a template builder refuses such a unit).
    bool MissingParts(std::vector<std::string>& out) const;
    // Puts the bound parts back at rest and finds the parts again on the next step (after a part
    // was replaced, say a new weapon in the hand).
    void Rebind();

    // Engine: one animators step of `deltaTime` seconds.
    void Advance(float deltaTime);

    void OnCreate() override;
    void OnDisable() override;

private:
    struct Part {
        Handle<GameObject> object;  // none or gone: not posed
        Transform* transform = nullptr;
        PartPose rest;              // its local pose as found
        bool restTurned = false;    // its rest rotation is not the identity
        PartPose from;              // its local pose at the last change of state
    };

    void Fire(const AnimationClip& clip, double from, double to, bool fromInclusive);
    void Enter(int state);
    // No state yet: the next step takes the state the parameters choose, as the first one.
    void Restart();
    void RunClip(double step, bool entered);
    void Bind();
    void Unbind();
    void HoldPose();
    void WritePose();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int state_ = -1;
    std::string previousState_;
    // Kept in double, as the clock is, so that an event at a frame's exact time fires in that frame.
    double clipTime_ = 0;
    double stateTime_ = 0;
    int loops_ = 0;
    // Posing: parts by the controller's part index.
    bool bound_ = false;
    std::vector<Part> parts_;
    double blendTime_ = 0;   // seconds of blending so far (deltaTime x speed), kept as the clock is
    float blendLength_ = 0;  // seconds the blend lasts; 0: none
};

}  // namespace engine
