// One country of the world map. (Being built: for now the calls do nothing.)
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace game {

class Country : public engine::ComponentOf<Country> {
public:
    int countryIndex = 0;

    int GetCountryIndex() const { return countryIndex; }
    void ShowConquerEffect(engine::Color /*conquerColor*/) {}
    void ShowTargetEffect(bool /*canShow*/, engine::Color /*color*/) {}
};

}  // namespace game
