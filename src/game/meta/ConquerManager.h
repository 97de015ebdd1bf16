// The countries of the world map and the conquest. (Being built: for now the calls find nothing.)
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/meta/Country.h"

namespace game {

class ConquerManager : public engine::ComponentOf<ConquerManager> {
public:
    engine::Color standartColor{1, 1, 1, 1};
    engine::Color conquredColor{1, 1, 1, 1};
    engine::Color targetedColor{1, 1, 1, 1};
    std::vector<engine::Handle<Country>> countries;
    int currentTargetCountryIndex = 0;

    // The target country, or null when the map has none.
    Country* GetTargetCountry() const { return nullptr; }
    engine::Vec3 GetTargetCountryPosition() const { return {}; }
    engine::Color GetTargetedColor() const { return targetedColor; }
    engine::Color GetStandartColor() const { return standartColor; }
};

}  // namespace game
