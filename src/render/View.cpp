// The frame's view from the main camera (see View.h).
#include "render/View.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace render {

// Copies the main camera's pose, lens and background into a View, or returns the defaults, with
// hasCamera false, when there is none.
View View::FromMainCamera(engine::Runtime& runtime) {
    View v;
    engine::Camera* cam = engine::Camera::Main(runtime);
    if (!cam) return v;
    v.hasCamera = true;
    v.position = cam->transform().Position();
    v.rotation = cam->transform().Rotation();
    v.fieldOfView = cam->fieldOfView;
    v.nearClip = cam->nearClip > 0 ? cam->nearClip : 0.1f;
    // Compared with the corrected near plane: near 0.5 and far 0.5 give a far plane of 1.5.
    v.farClip = cam->farClip > v.nearClip ? cam->farClip : v.nearClip + 1;
    v.background = cam->backgroundColor;
    return v;
}

}  // namespace render
