// The battlefield dressed for the country fought for: at creation the ground plane and every
// mountain (the direct children of `mountainsParent`, in child order) take the materials of the
// country entry whose `countryIndex` is BattleManager's country index (the last such entry). A
// material is the colour its renderer tints the scenery's shapes with. Without a matching entry
// the scenery stays as it was built.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Vec.h"

namespace game {

class Playfield : public engine::ComponentOf<Playfield> {
public:
    struct CountryInfo {
        int countryIndex = 0;
        engine::Color groundMaterial{1, 1, 1, 1};
        engine::Color mountainMaterial{1, 1, 1, 1};
    };

    engine::Handle<engine::MeshRenderer> planeMeshRenderer;  // configured
    engine::Handle<engine::GameObject> mountainsParent;      // configured
    std::vector<CountryInfo> countryInfos;                   // configured

    // The entry the battlefield of `countryIndex` is dressed in, if any.
    std::optional<CountryInfo> InfoFor(int countryIndex) const;

    void OnCreate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
