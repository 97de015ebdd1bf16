/*
 * Chains four local rotations, each begun from the completion callback of the one before, and
 * carries the caller's callback along to the last.
 */
#include "game/puzzle/Wiggle.h"

#include <memory>

#include "engine/core/GameObject.h"

namespace game {
namespace {
constexpr engine::Vec3 kSteps[] = {{0, 0, 5}, {0, 0, -5}, {0, 0, 5}, {0, 0, 0}};

void StepFrom(engine::Tweener& tweens, engine::Handle<engine::GameObject> target, float step, int index,
              std::shared_ptr<std::function<void()>> done) {
    // The handle is tested before each step: if the target is gone by then, the chain ends there
    // and `done` does not run.
    if (!target) return;
    tweens.LocalRotate(target->transform(), kSteps[index], step).OnComplete([&tweens, target, step, index, done] {
        if (index + 1 < 4) StepFrom(tweens, target, step, index + 1, done);
        else if (*done) (*done)();
    });
}
}  // namespace

void Wiggle::Play(engine::Tweener& tweens, engine::Transform& target, float step, std::function<void()> done) {
    StepFrom(tweens, engine::Handle<engine::GameObject>(target.gameObject()), step, 0,
             std::make_shared<std::function<void()>>(std::move(done)));
}

}  // namespace game
