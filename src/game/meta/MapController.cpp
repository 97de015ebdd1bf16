/*
 * Restores the camera from the stored x and z, moves it with the drag and stores it again, by
 * timer or when the menu asks. A drag is measured from the pointer's place in the previous frame,
 * and the result is clamped before it reaches the camera.
 */
#include "game/meta/MapController.h"

#include "engine/core/Runtime.h"
#include "engine/input/Pointer.h"
#include "engine/scene/CloneMap.h"

namespace game {

void MapController::SaveLastMapPosition() {
    if (!mainCamera) return;
    const engine::Vec3 p = mainCamera->transform().Position();
    engine::Preferences& prefs = runtime().prefs();
    // Kept every second: a camera that has not moved since is not written again (a phone's storage
    // is spared a write a second), and the two values land in one write.
    if (prefs.HasKey(MapPosition_x_key) && prefs.HasKey(MapPosition_z_key) && prefs.GetFloat(MapPosition_x_key) == p.x &&
        prefs.GetFloat(MapPosition_z_key) == p.z)
        return;
    engine::Preferences::Batch together(prefs);
    prefs.SetFloat(MapPosition_x_key, p.x);
    prefs.SetFloat(MapPosition_z_key, p.z);
}

void MapController::OnFirstFrame() {
    canMove = true;
    if (mainCamera) {
        engine::Preferences& prefs = runtime().prefs();
        mainCamera->transform().SetPosition(
            {prefs.GetFloat(MapPosition_x_key, 0.0f), cameraPosition_y, prefs.GetFloat(MapPosition_z_key, 0.0f)});
    }
    // The name must match the one bound in the constructors.
    InvokeRepeating("SaveLastMapPosition", kSaveInterval, kSaveInterval);
}

void MapController::OnUpdate() {
    if (!canMove || !mainCamera) return;
    engine::Transform& camera = mainCamera->transform();
    const engine::Pointer& pointer = engine::Pointer::Of(runtime());
    const engine::Vec2 at = pointer.Position();
    // Without a new origin on each press, a drag would begin with a jump from where the last one
    // ended.
    if (pointer.PressedThisFrame()) movementOrigin = {at.x, at.y, 0};
    engine::Vec3 p = camera.Position();
    if (pointer.Held()) {
        const float step = cameraMovementSpeed * runtime().time().deltaTime;
        // With speed 1 and a frame of 0.02 s, moving 50 units right lowers x by 1.
        p.x -= (at.x - movementOrigin.x) * step;
        p.z -= (at.y - movementOrigin.y) * step;
        movementOrigin = {at.x, at.y, 0};
    }
    // Runs without a drag too, so a restored position outside the limits is pulled back in.
    if (p.x < westLimit) p.x = westLimit;
    else if (p.x > eastLimit) p.x = eastLimit;
    if (p.z < southLimit) p.z = southLimit;
    else if (p.z > northLimit) p.z = northLimit;
    camera.SetPosition(p);
}

void MapController::RemapReferences(const engine::CloneMap& map) { map.Remap(mainCamera); }

}  // namespace game
