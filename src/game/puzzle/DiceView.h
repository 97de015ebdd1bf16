// A die's picture; it can be tinted red.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"

namespace game {

class DiceView : public engine::ComponentOf<DiceView> {
public:
    engine::Color redColor{0.9f, 0.25f, 0.2f, 1};  // configured
    engine::Handle<engine::Image> diceImage;        // configured

    engine::Image* GetDiceImage() const { return diceImage.Get(); }
    void SetRedDiceColor() {
        if (diceImage) diceImage->color = redColor;
    }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(diceImage); }
};

}  // namespace game
