// What the world is seen through this frame: the main camera's pose and lens, or a fixed overview
// of the battlefield when the scene has no camera.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "render/Mat4.h"

namespace engine {
class Runtime;
}

namespace render {

struct View {
    engine::Vec3 position{0, 16, -16};
    engine::Quat rotation = engine::Quat::Euler({42, 0, 0});
    float fieldOfView = 50;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 400;
    engine::Color background{0.80f, 0.92f, 1.0f, 1};
    bool hasCamera = false;  // false: the scene has no camera (nothing of the world is drawn)

    // From the runtime's main camera, if it has one.
    static View FromMainCamera(engine::Runtime& runtime);
    Mat4 ViewProjection(float aspect) const {
        return Mat4::Perspective(fieldOfView, aspect, nearClip, farClip) * Mat4::View(position, rotation);
    }
};

}  // namespace render
