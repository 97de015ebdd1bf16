// One position of the dice tray: where, and at what tilt, a die rests on it, and whether a die is
// there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneMap.h"

namespace game {

class DicePositionHolder : public engine::ComponentOf<DicePositionHolder> {
public:
    bool isFilled = false;
    engine::Handle<engine::GameObject> holderGo;  // configured

    bool IsFilled() const { return isFilled; }
    engine::Vec3 GetPosition() const { return holderGo ? holderGo->transform().Position() : engine::Vec3{}; }
    engine::Vec3 GetEulerAngles() const { return holderGo ? holderGo->transform().EulerAngles() : engine::Vec3{}; }
    void FillPosition() { isFilled = true; }
    void ClearPosition() { isFilled = false; }

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(holderGo); }
};

}  // namespace game
