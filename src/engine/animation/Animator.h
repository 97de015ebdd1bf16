// Plays an AnimatorController on its object. Game code sets bool and float parameters by name; in
// the frame's animators step the animator picks its state from them (a change of state restarts
// the clip at 0), advances the clip by deltaTime x speed x the state's speed (x its speed
// parameter), and fires the clip's events it passed: an event at time t fires in the first step
// whose clip time reaches t (events at 0 on entering and at each loop), calling the method of that
// name on every component of this object that binds it. The renderer poses the model from
// CurrentState / CurrentClip and ClipTime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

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

    // Engine: one animators step of `deltaTime` seconds.
    void Advance(float deltaTime);

    void OnCreate() override;

private:
    void Fire(const AnimationClip& clip, double from, double to, bool fromInclusive);
    void Enter(int state);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int state_ = -1;
    std::string previousState_;
    // Kept in double, as the clock is, so that an event at a frame's exact time fires in that frame.
    double clipTime_ = 0;
    double stateTime_ = 0;
    int loops_ = 0;
};

}  // namespace engine
