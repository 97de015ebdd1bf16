// Makes and runs the tweens, once a frame in the "tweens" step. The start value of a tween is taken
// when it is made. A tween whose target is destroyed ends silently.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class CanvasGroup;
class Image;

class Tweener {
public:
    TweenRef Move(Transform& t, Vec3 to, float duration);
    TweenRef LocalMove(Transform& t, Vec3 to, float duration);
    TweenRef Rotate(Transform& t, Vec3 eulerTo, float duration);  // the shortest way
    TweenRef LocalRotate(Transform& t, Vec3 eulerTo, float duration);
    TweenRef Scale(Transform& t, Vec3 to, float duration);
    // Moves to `to` in `count` hops, each rising `height` above the straight path.
    TweenRef Jump(Transform& t, Vec3 to, float height, int count, float duration);
    TweenRef LookAt(Transform& t, Vec3 point, float duration);
    TweenRef Fade(CanvasGroup& group, float to, float duration);
    TweenRef Fill(Image& image, float to, float duration);
    // A float from `from` to `to`; `update` receives every value. The target owns the tween.
    TweenRef Float(const Living& target, float from, float to, float duration, std::function<void(float)> update);

    // Kills the target's tweens (an object's transform tweens are the object's); with `complete`
    // they jump to their end and run their completion first.
    int Kill(const Living& target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Living& target) const;
    size_t ActiveCount() const;

    // Advances every tween by `deltaTime`; while `paused`, only those that run while paused.
    void Update(float deltaTime, bool paused = false);

private:
    TweenRef Add(const Living& target, float duration, std::function<void(float)> apply);
    void Complete(Tween& t);
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
