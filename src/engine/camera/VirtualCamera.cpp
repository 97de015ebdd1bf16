// A virtual camera's place among the candidates (see VirtualCamera.h).
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

CameraNoise* VirtualCamera::Noise() const { return gameObject().GetComponent<CameraNoise>(); }

// Asks for the choice as of now, which may differ from FollowedCamera until the next cameras step.
bool VirtualCamera::IsLive() const {
    return const_cast<VirtualCamera*>(this)->runtime().Extension<CameraSystem>().LiveCamera() == this;
}

void VirtualCamera::OnCreate() { CameraSystem::Of(runtime()).Register(*this); }

// Enabling again takes a newer, higher number, so the camera then wins ties against others of its
// priority.
void VirtualCamera::OnEnable() { enabledOrder_ = CameraSystem::Of(runtime()).NextEnabledOrder(); }

}  // namespace engine
