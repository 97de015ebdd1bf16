// The main menu's map camera. (Being built: for now it stands still.)
#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class MapController : public engine::ComponentOf<MapController> {
public:
    static constexpr const char* MapPosition_x_key = "MapPositionX";
    static constexpr const char* MapPosition_z_key = "MapPositionZ";

    engine::Handle<engine::Camera> mainCamera;  // configured
    bool canMove = false;

    void SetCanMove(bool move) { canMove = move; }
    engine::Camera* GetMainCameraForBattle() const { return mainCamera.Get(); }
    void SaveLastMapPosition() {}
};

}  // namespace game
