// The main camera's projections between the world and the screen (see Camera.h).
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Dividing by 360 rather than 180 halves the angle while converting it: 60 degrees gives tan 30,
// about 0.577. The clamp keeps the tangent positive and finite, so callers can divide by it.
float TanHalfFov(float fov) {
    return std::tan(std::clamp(fov, 1.0f, 179.0f) * std::numbers::pi_v<float> / 360.0f);
}
}  // namespace

Camera* Camera::Main(Runtime& runtime) { return CameraSystem::Of(runtime).MainCamera(); }

void Camera::OnCreate() { CameraSystem::Of(runtime()).Register(*this); }

Vec2 Camera::ScreenSize() const { return Canvas::ScreenScale(const_cast<Camera*>(this)->runtime()).size; }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, ScreenSize()); }

// Takes the point into the camera's axes, divides by depth and maps -1..1 onto the screen: on 800
// by 600, a point straight ahead lands at 400, 300. Behind the camera the negative depth mirrors x
// and y, so check z before using them.
Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 size) const {
    const Transform& t = transform();
    Vec3 v = t.Rotation().Inverse() * (world - t.Position());
    float tanY = TanHalfFov(fieldOfView);
    float aspect = size.y > 0 ? size.x / size.y : 1;
    // At almost no depth the division would blow up, so the centre is returned.
    if (std::fabs(v.z) < 1e-6f) return {size.x / 2, size.y / 2, v.z};
    float ndcX = v.x / (v.z * tanY * aspect);
    float ndcY = v.y / (v.z * tanY);
    return {(ndcX + 1) * 0.5f * size.x, (ndcY + 1) * 0.5f * size.y, v.z};
}

Ray Camera::ScreenPointToRay(Vec2 point) const { return ScreenPointToRay(point, ScreenSize()); }

// Undoes the projection at depth 1, so both must keep the same field of view and aspect formulas.
// A screen side of zero counts as its middle.
Ray Camera::ScreenPointToRay(Vec2 p, Vec2 size) const {
    const Transform& t = transform();
    float tanY = TanHalfFov(fieldOfView);
    float aspect = size.y > 0 ? size.x / size.y : 1;
    float ndcX = size.x > 0 ? p.x / size.x * 2 - 1 : 0;
    float ndcY = size.y > 0 ? p.y / size.y * 2 - 1 : 0;
    Vec3 local{ndcX * tanY * aspect, ndcY * tanY, 1};
    return {t.Position(), (t.Rotation() * local).Normalized()};
}

}  // namespace engine
