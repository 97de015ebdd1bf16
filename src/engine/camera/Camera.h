// The camera the world is drawn from. The first active, enabled Camera of the run is the main
// camera; while any virtual camera is live the main camera follows it (pose and field of view; see
// CameraSystem), otherwise its own transform is used as it is (the map camera of the menu).
// Looking along its +z (forward) with +x to the right and +y up. Screen points are in canvas
// units (origin bottom-left, y up), the same units as the pointer and the interface; the renderer
// and the world taps share these projections.
#pragma once

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Runtime;

class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColor{0.53f, 0.75f, 0.92f, 1};
    // Follow the live virtual camera, and how long a change of live camera blends (seconds, ease in-out).
    bool followVirtualCameras = true;
    float blendDuration = 0.5f;

    static Camera* Main(Runtime& runtime);

    // x, y: the point on the screen; z: its depth in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point, Vec2 screenSize) const;
    // The screen in canvas units (what the one-argument projections use).
    Vec2 ScreenSize() const;

    void OnCreate() override;
};

}  // namespace engine
