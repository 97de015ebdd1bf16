// Where an interface element lies on the framebuffer: maps a point of the element's local space
// (canvas units, pivot at the origin) to the batch's homogeneous pixel position. Screen-space
// elements go through their 3-D pose and a mild perspective about the nearest turned element, so a
// card flipping on its y axis narrows and swells as a real one; world-space elements (bars above
// units) go through the camera.
#pragma once

#include "engine/math/Vec.h"
#include "render/Mat4.h"

namespace render {

struct Placement {
    // Local (x, y) to the element's 3-D point: origin + axisX * x + axisY * y (canvas units or world).
    engine::Vec3 origin{};
    engine::Vec3 axisX{1, 0, 0};
    engine::Vec3 axisY{0, 1, 0};

    bool world = false;
    // Screen space: pixels per canvas unit; perspective about `center` at `distance` canvas units
    // (0: none).
    float factor = 1;
    engine::Vec3 center{};
    float distance = 0;
    // World space: the camera's view-projection and the framebuffer's size in pixels.
    const Mat4* viewProjection = nullptr;
    float viewportWidth = 1, viewportHeight = 1;

    struct Out {
        float x, y, w;
    };
    Out Project(float lx, float ly) const {
        engine::Vec3 p = origin + axisX * lx + axisY * ly;
        if (world) {
            Vec4 c = viewProjection->Transform(p);
            return {(c.x + c.w) * 0.5f * viewportWidth, (c.y + c.w) * 0.5f * viewportHeight, c.w};
        }
        float w = 1;
        if (distance > 0) {
            w = (distance + (p.z - center.z)) / distance;
            if (w < 0.05f) w = 0.05f;  // behind the eye: keep it finite
            return {(center.x * w + (p.x - center.x)) * factor, (center.y * w + (p.y - center.y)) * factor, w};
        }
        return {p.x * factor, p.y * factor, 1};
    }
    // Screen pixels per local unit near the element's origin (for antialiasing the edges).
    float PixelsPerUnit() const;
};

}  // namespace render
