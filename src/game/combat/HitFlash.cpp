#include "game/combat/HitFlash.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"

namespace game {

void HitFlash::RemapReferences(const engine::CloneMap& map) {
    for (auto& m : meshes) map.Remap(m);
}

void HitFlash::Flash() {
    if (!IsActiveAndEnabled()) return;
    auto& tweens = runtime().tweens();
    tweens.Kill(*this);
    // The tween is this component's own: it ends with it.
    tweens.Float(*this, strength, 0.0f, duration, [this](float a) {
        for (const auto& m : meshes)
            if (m) m->overlay.a = a;
    });
}

}  // namespace game
