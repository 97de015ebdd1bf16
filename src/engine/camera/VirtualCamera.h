// A candidate pose for the main camera: the object's transform and a field of view, with a
// priority. Of the active, enabled virtual cameras the one with the highest priority is live (on a
// tie, the one enabled most recently); the main camera follows it (see CameraSystem). A CameraNoise
// on the same object is its noise channel.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class CameraNoise;

class VirtualCamera : public ComponentOf<VirtualCamera> {
public:
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& o) : ComponentOf(o), priority(o.priority), fieldOfView(o.fieldOfView) {}

    int priority = 10;
    float fieldOfView = 60;  // vertical, degrees

    // The noise channel on this object, if any.
    CameraNoise* Noise() const;
    bool IsLive() const;
    std::uint64_t EnabledOrder() const { return enabledOrder_; }

    void OnCreate() override;
    void OnEnable() override;

private:
    std::uint64_t enabledOrder_ = 0;
};

}  // namespace engine
