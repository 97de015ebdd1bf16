// The cameras step of the frame: live camera, blend, noise (see CameraSystem.h).
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace engine {

// The handler captures this object, so the system must stay in place for as long as the runtime
// can run the phase.
CameraSystem::CameraSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHandler(Phase::Cameras, [this] { Step(); });
}

CameraSystem& CameraSystem::Of(Runtime& runtime) { return runtime.Extension<CameraSystem>(); }

void CameraSystem::Register(Camera& c) { cameras_.emplace_back(c); }
void CameraSystem::Register(VirtualCamera& c) { virtuals_.emplace_back(c); }

// Handles can go dead between two prunes, hence the null test here and in LiveCamera.
Camera* CameraSystem::MainCamera() const {
    for (auto& h : cameras_)
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// Worked out afresh on each call. With priorities 10, 10 and 5 and enable orders 3, 7 and 9, the
// second wins: order matters just between equal priorities.
VirtualCamera* CameraSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (auto& h : virtuals_) {
        VirtualCamera* v = h.Get();
        if (!v || !v->IsActiveAndEnabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->EnabledOrder() > best->EnabledOrder()))
            best = v;
    }
    return best;
}

float CameraSystem::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0) return 1;
    return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

void CameraSystem::Prune() {
    std::erase_if(cameras_, [](auto& h) { return !h; });
    std::erase_if(virtuals_, [](auto& h) { return !h; });
}

// Chooses the cameras, starts or advances a blend, adds noise to the live pose, mixes that with
// the saved pose and writes the main camera last.
void CameraSystem::Step() {
    Prune();
    Camera* main = MainCamera();
    VirtualCamera* live = LiveCamera();
    if (!main || !main->followVirtualCameras || !live) {
        // Still recorded while the main camera is not following, so if following resumes with the
        // same live camera, no change is seen and its pose is taken at once.
        followed_ = live;
        blending_ = false;
        return;
    }
    Transform& mt = main->transform();
    if (followed_.Get() != live) {
        // A change of live camera blends from where the main camera is; the first one is cut to.
        bool hadOne = static_cast<bool>(followed_);
        // Must come after hadOne is read. A followed camera that has since been destroyed counts
        // as none, so its successor is cut to.
        followed_ = live;
        blending_ = hadOne && main->blendDuration > 0;
        blendElapsed_ = 0;
        blendDuration_ = main->blendDuration;
        // Saved from the main camera, not the previous virtual one, so a change in the middle of a
        // blend goes on from the pose on screen without a jump.
        fromPosition_ = mt.Position();
        fromRotation_ = mt.Rotation();
        fromFov_ = main->fieldOfView;
    } else if (blending_) {
        // Time is added from the step after the change, so a blend's first frame shows the saved
        // pose.
        blendElapsed_ += runtime_.time().deltaTime;
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    }
    const Transform& lt = live->transform();
    Vec3 position = lt.Position();
    Quat rotation = lt.Rotation();
    // Applied before the blend, so the shake of a new live camera grows in with it. The offset is
    // in camera axes and is turned into the world by the rotation before that is shaken itself.
    if (CameraNoise* noise = live->Noise(); noise && noise->enabled() && noise->amplitudeGain != 0) {
        double t = runtime_.time().time;
        position += rotation * noise->PositionOffset(t);
        rotation = rotation * Quat::Euler(noise->RotationOffset(t));
    }
    float fov = live->fieldOfView;
    if (blending_) {
        // With a duration of 0.5 and 0.25 elapsed, progress is 0.5 and the ease gives 0.5, halfway
        // between the two poses.
        float e = ApplyEase(Ease::InOutSine, BlendProgress());
        position = Vec3::Lerp(fromPosition_, position, e);
        rotation = Quat::Slerp(fromRotation_, rotation, e);
        fov = Lerp(fromFov_, fov, e);
    }
    mt.SetPosition(position);
    mt.SetRotation(rotation);
    main->fieldOfView = fov;
}

}  // namespace engine
