// One running tween: a value driven from its start to its end over a duration, with an ease,
// update and completion callbacks. Tweens are made by the Tweener and belong to a target object.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"

namespace engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutCubic, InOutSine, OutBack };

float ApplyEase(Ease ease, float t);

class Tween {
public:
    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // An interface tween that goes on while the runtime is paused (a panel opened over the paused
    // game); every other tween waits for the game's clock.
    Tween& SetRunsWhilePaused(bool runs = true) {
        runsWhilePaused_ = runs;
        return *this;
    }
    Tween& OnUpdate(std::function<void()> fn) {
        onUpdate_ = std::move(fn);
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    // Stops the tween where it is; the completion callback does not run.
    void Kill() { killed_ = true; }
    bool IsActive() const { return !killed_ && !completed_; }
    bool IsComplete() const { return completed_; }
    float Duration() const { return static_cast<float>(duration_); }
    float Elapsed() const { return static_cast<float>(elapsed_); }
    const void* TargetKey() const { return targetKey_; }

private:
    friend class Tweener;
    const void* targetKey_ = nullptr;
    std::shared_ptr<Life> targetLife_;
    double duration_ = 0;
    double elapsed_ = 0;
    double delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool killed_ = false;
    bool completed_ = false;
    bool runsWhilePaused_ = false;
    std::function<void(float)> apply_;  // eased progress 0..1
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

// A shared hold on a tween that chains its settings: tweens.Move(t, to, 1).SetEase(Ease::Linear).OnComplete(...)
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<Tween> t) : t_(std::move(t)) {}
    TweenRef& SetEase(Ease e) {
        t_->SetEase(e);
        return *this;
    }
    TweenRef& SetDelay(float s) {
        t_->SetDelay(s);
        return *this;
    }
    TweenRef& SetRunsWhilePaused(bool runs = true) {
        t_->SetRunsWhilePaused(runs);
        return *this;
    }
    TweenRef& OnUpdate(std::function<void()> fn) {
        t_->OnUpdate(std::move(fn));
        return *this;
    }
    TweenRef& OnComplete(std::function<void()> fn) {
        t_->OnComplete(std::move(fn));
        return *this;
    }
    Tween* operator->() const { return t_.get(); }
    explicit operator bool() const { return static_cast<bool>(t_); }
    const std::shared_ptr<Tween>& shared() const { return t_; }

private:
    std::shared_ptr<Tween> t_;
};

}  // namespace engine
