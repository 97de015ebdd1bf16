// The puzzle's wiggle: a local turn to 5 degrees, then -5, then 5, then back to 0, each step
// `step` seconds and each started when the previous one ends; `done` runs at the end. A taken card
// and the special slot after a die both play it.
#pragma once

#include <functional>

#include "engine/tween/Tweener.h"

namespace game {

class Wiggle {
public:
    static void Play(engine::Tweener& tweens, engine::Transform& target, float step, std::function<void()> done);
};

}  // namespace game
