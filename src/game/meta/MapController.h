// The main menu's map camera: dragged with the finger (the map follows it) within its limits,
// its position kept in "MapPositionX" and "MapPositionZ" every second and after the flight to the
// target. While the map cannot move (the upgrade panel is open) the camera is neither dragged nor
// clamped.
#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"

namespace game {

class MapController : public engine::ComponentOf<MapController> {
public:
    static constexpr const char* MapPosition_x_key = "MapPositionX";
    static constexpr const char* MapPosition_z_key = "MapPositionZ";
    static constexpr float kSaveInterval = 1.0f;  // seconds

    engine::Handle<engine::Camera> mainCamera;  // configured
    float cameraMovementSpeed = 1;              // configured: world units per screen unit per second of drag
    float cameraPosition_y = 20;                // configured
    float northLimit = 0;                       // configured: largest camera z
    float southLimit = 0;                       // configured: smallest camera z
    float westLimit = 0;                        // configured: smallest camera x
    float eastLimit = 0;                        // configured: largest camera x
    engine::Vec3 movementOrigin{};
    bool canMove = false;

    MapController() { BindMethod("SaveLastMapPosition", &MapController::SaveLastMapPosition); }
    MapController(const MapController& o) : ComponentOf(o) { BindMethod("SaveLastMapPosition", &MapController::SaveLastMapPosition); }

    void SetCanMove(bool move) { canMove = move; }
    engine::Camera* GetMainCameraForBattle() const { return mainCamera.Get(); }
    void SaveLastMapPosition();

    void OnFirstFrame() override;
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
