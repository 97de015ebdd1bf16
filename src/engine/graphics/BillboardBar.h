// A bar drawn above its object, always facing the camera, in front of the world: a unit's health
// or armour. Its size is in world units, so it shrinks with distance like the unit it belongs to.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class BillboardBar : public ComponentOf<BillboardBar> {
public:
    Vec3 offset{0, 2, 0};  // from the object's position, in world units
    Vec2 size{1.0f, 0.16f};
    float fillAmount = 1;  // 0..1, filled from the left
    Color fillColor{0.35f, 0.85f, 0.3f, 1};
    // A trailing fill drawn behind the main one (what a hit just took away), while shown.
    float effectAmount = 0;
    bool effectVisible = false;
    Color effectColor{1, 1, 1, 0.9f};
    float alpha = 1;  // the whole bar's opacity
    Color backgroundColor{0.15f, 0.15f, 0.15f, 0.85f};
    Color borderColor{1, 1, 1, 1};
    float borderWidth = 0.03f;  // world units; 0 draws none
    bool visible = true;

    void SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    void SetEffectAmount(float amount) { effectAmount = std::clamp(amount, 0.0f, 1.0f); }
};

}  // namespace engine
