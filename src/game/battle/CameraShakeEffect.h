// Shakes the battle camera for a moment (the boss's arrival) through its virtual camera's noise
// channel: ShakeCamera() holds the noise at `shakeAmplitude` for `shakeDuration` seconds, then the
// camera is still again. A second shake during one starts the full duration again.
#pragma once

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"

namespace game {

class CameraShakeEffect : public engine::ComponentOf<CameraShakeEffect> {
public:
    CameraShakeEffect() = default;
    // The configured values; the noise channel is taken again by the copy.
    CameraShakeEffect(const CameraShakeEffect& o)
        : ComponentOf(o), virtualCamera(o.virtualCamera), shakeDuration(o.shakeDuration), shakeAmplitude(o.shakeAmplitude) {}

    engine::Handle<engine::VirtualCamera> virtualCamera;  // configured: the battle camera
    float shakeDuration = 0.5f;                            // seconds
    float shakeAmplitude = 1.0f;                           // the noise's amplitude while shaking
    engine::Handle<engine::CameraNoise> perlin;            // taken on the first frame
    float shakeTime = 0;                                   // seconds left of the shake

    void ShakeCamera() { shakeTime = shakeDuration; }

    void OnFirstFrame() override;
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
