#include "game/battle/CameraShakeEffect.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"

namespace game {

void CameraShakeEffect::OnFirstFrame() {
    // A camera without a noise channel is left still: there is nothing to shake it with.
    perlin = virtualCamera ? virtualCamera->Noise() : nullptr;
    if (perlin) perlin->amplitudeGain = 0;
}

void CameraShakeEffect::OnUpdate() {
    float amplitude = 0;
    if (shakeTime > 0) {
        shakeTime -= runtime().time().deltaTime;
        amplitude = shakeAmplitude;
    }
    if (perlin) perlin->amplitudeGain = amplitude;
}

void CameraShakeEffect::RemapReferences(const engine::CloneMap& map) { map.Remap(virtualCamera); }

}  // namespace game
