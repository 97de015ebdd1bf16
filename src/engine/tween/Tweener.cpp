/*
 * Drives transforms, canvas groups, images and plain floats from a start value to an end value
 * over time. Each maker wraps the change in a function of eased progress and hands it to Add,
 * which lists the tween under its target. Update advances the listed tweens, passes ApplyEase's
 * result to that function and ends them through Complete. Killing or completing a tween only sets
 * flags; the tween leaves the list at the end of the next Update.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        // Passes the end and comes back: t = 0.5 gives about 1.088. Taking c3 as c1 + 1 makes the
        // curve start at 0.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
    }
    return t;
}

TweenRef Tweener::Add(const Living& target, float duration, std::function<void(float)> apply) {
    auto t = std::make_shared<Tween>();
    // The target's address tells Kill and IsTweening whose tween this is; the life token lets
    // Update notice that the target is gone.
    t->targetKey_ = &target;
    t->targetLife_ = target.LifeToken();
    t->duration_ = std::max(0.0f, duration);
    t->apply_ = std::move(apply);
    tweens_.push_back(t);
    return TweenRef(t);
}

TweenRef Tweener::Move(Transform& tr, Vec3 to, float d) {
    Vec3 from = tr.Position();
    Transform* p = &tr;
    return Add(tr.gameObject(), d, [=](float e) { p->SetPosition(Vec3::Lerp(from, to, e)); });
}

TweenRef Tweener::LocalMove(Transform& tr, Vec3 to, float d) {
    Vec3 from = tr.LocalPosition();
    Transform* p = &tr;
    return Add(tr.gameObject(), d, [=](float e) { p->SetLocalPosition(Vec3::Lerp(from, to, e)); });
}

TweenRef Tweener::Rotate(Transform& tr, Vec3 eulerTo, float d) {
    Quat from = tr.Rotation(), to = Quat::Euler(eulerTo);
    Transform* p = &tr;
    return Add(tr.gameObject(), d, [=](float e) { p->SetRotation(Quat::Slerp(from, to, e)); });
}

TweenRef Tweener::LocalRotate(Transform& tr, Vec3 eulerTo, float d) {
    Quat from = tr.LocalRotation(), to = Quat::Euler(eulerTo);
    Transform* p = &tr;
    return Add(tr.gameObject(), d, [=](float e) { p->SetLocalRotation(Quat::Slerp(from, to, e)); });
}

TweenRef Tweener::Scale(Transform& tr, Vec3 to, float d) {
    Vec3 from = tr.LocalScale();
    Transform* p = &tr;
    return Add(tr.gameObject(), d, [=](float e) { p->SetLocalScale(Vec3::Lerp(from, to, e)); });
}

TweenRef Tweener::Jump(Transform& tr, Vec3 to, float height, int count, float d) {
    Vec3 from = tr.Position();
    Transform* p = &tr;
    int hops = std::max(1, count);
    auto t = Add(tr.gameObject(), d, [=](float e) {
        Vec3 base = Vec3::Lerp(from, to, e);
        // With two hops, e = 0.25 gives f = 0.5 and the full height, and e = 0.5 gives f = 0, the
        // landing between them.
        float f = e * hops;
        f -= std::floor(f);
        // An ease that overshoots passes 1 here; the arc then stays flat.
        if (e >= 1.0f) f = 0;
        p->SetPosition(base + Vec3{0, 4 * height * f * (1 - f), 0});
    });
    // The default OutQuad would make the first hops quicker than the last.
    t->SetEase(Ease::Linear);
    return t;
}

TweenRef Tweener::LookAt(Transform& tr, Vec3 point, float d) {
    Quat from = tr.Rotation();
    Vec3 dir = point - tr.Position();
    // A point at the object's own position gives no direction, so the rotation stays as it is.
    Quat to = dir.Length() > 1e-6f ? Quat::LookRotation(dir) : from;
    Transform* p = &tr;
    return Add(tr.gameObject(), d, [=](float e) { p->SetRotation(Quat::Slerp(from, to, e)); });
}

// The group itself is the target, so killing the game object's tweens leaves this one running.
TweenRef Tweener::Fade(CanvasGroup& g, float to, float d) {
    float from = g.alpha;
    CanvasGroup* p = &g;
    return Add(g, d, [=](float e) { p->alpha = Lerp(from, to, e); });
}

TweenRef Tweener::Fill(Image& img, float to, float d) {
    float from = img.fillAmount;
    Image* p = &img;
    return Add(img, d, [=](float e) { p->fillAmount = Lerp(from, to, e); });
}

TweenRef Tweener::Float(const Living& target, float from, float to, float d, std::function<void(float)> update) {
    return Add(target, d, [=](float e) {
        if (update) update(Lerp(from, to, e));
    });
}

void Tweener::Complete(Tween& t) {
    // Set before the callbacks, so a Kill from inside one skips this tween instead of completing
    // it twice.
    t.completed_ = true;
    if (t.apply_) t.apply_(ApplyEase(t.ease_, 1.0f));
    if (t.onUpdate_) t.onUpdate_();
    if (t.onComplete_) t.onComplete_();
}

int Tweener::Kill(const Living& target, bool complete) {
    int n = 0;
    if (!complete) {  // no completion runs, so nothing can change the list meanwhile
        for (auto& t : tweens_) {
            if (t->targetKey_ != &target || !t->IsActive()) continue;
            ++n;
            t->killed_ = true;
        }
        return n;
    }
    // Completion callbacks may add tweens and move the list's storage, so the loop runs over a
    // copy; tweens they add are not killed.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->targetKey_ != &target || !t->IsActive()) continue;
        ++n;
        if (complete) Complete(*t);
        t->killed_ = true;
    }
    return n;
}

int Tweener::KillAll(bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (!t->IsActive()) continue;
        ++n;
        if (complete) Complete(*t);
        t->killed_ = true;
    }
    return n;
}

bool Tweener::IsTweening(const Living& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
        // A dead target's tween stays active until an Update marks it killed, hence the life test.
        return t->targetKey_ == &target && t->IsActive() && t->targetLife_->alive;
    });
}

size_t Tweener::ActiveCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return t->IsActive(); });
}

void Tweener::Update(float dt, bool paused) {
    // Tweens made by a callback during this step start moving in the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        // Held by value, since a callback may add a tween and reallocate the list.
        std::shared_ptr<Tween> t = tweens_[i];
        if (!t->IsActive() || (paused && !t->runsWhilePaused_)) continue;
        if (!t->targetLife_->alive) {
            t->killed_ = true;
            continue;
        }
        t->elapsed_ += dt;
        // The elapsed time includes the delay: 0.75 s with a delay of 0.5 s and a duration of 1 s
        // is a progress of 0.25.
        double run = t->elapsed_ - t->delay_;
        if (run < 0) continue;
        // The margin absorbs rounding in the summed steps. A zero duration also ends here, before
        // the division below.
        if (run + 1e-7 >= t->duration_) {
            Complete(*t);
            continue;
        }
        float p = static_cast<float>(run / t->duration_);
        if (t->apply_) t->apply_(ApplyEase(t->ease_, p));
        if (t->onUpdate_) t->onUpdate_();
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

}  // namespace engine
