// The cameras step of the frame: picks the live virtual camera, blends the main camera to it when
// the live camera changes (over the main camera's blendDuration, ease in-out, from wherever the main
// camera was), adds the live camera's noise, and puts the result on the main camera's transform and
// field of view. With no live virtual camera the main camera is left alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quat.h"

namespace engine {

class Camera;
class Runtime;
class VirtualCamera;

class CameraSystem {
public:
    explicit CameraSystem(Runtime& runtime);
    CameraSystem(const CameraSystem&) = delete;
    static CameraSystem& Of(Runtime& runtime);

    void Register(Camera& camera);
    void Register(VirtualCamera& camera);
    std::uint64_t NextEnabledOrder() { return ++enabledCounter_; }

    // The first active, enabled Camera, in creation order.
    Camera* MainCamera() const;
    // The highest-priority active, enabled virtual camera, as of now.
    VirtualCamera* LiveCamera() const;
    // The live camera the main camera is following (as of the last cameras step).
    VirtualCamera* FollowedCamera() const { return followed_.Get(); }
    bool IsBlending() const { return blending_; }
    float BlendProgress() const;  // 0..1 (1 when not blending)

private:
    void Step();
    void Prune();

    Runtime& runtime_;
    std::vector<Handle<Camera>> cameras_;
    std::vector<Handle<VirtualCamera>> virtuals_;
    Handle<VirtualCamera> followed_;
    bool blending_ = false;
    float blendElapsed_ = 0, blendDuration_ = 0;
    Vec3 fromPosition_;
    Quat fromRotation_;
    float fromFov_ = 60;
    std::uint64_t enabledCounter_ = 0;
};

}  // namespace engine
