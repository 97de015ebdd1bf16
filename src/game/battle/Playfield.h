// The battlefield dressed for the country fought for: at creation the ground plane and every
// mountain (the direct children of `mountainsParent`, in child order) take the materials of the
// country entry whose `countryIndex` is BattleManager's country index (the last such entry). A
// material is the colour its renderer tints the scenery's shapes with. Without a matching entry
// the scenery stays as it was built.
//
// A country whose field is dressed (the dresser gives it a look) gets its own ground instead of
// the tinted plane, its scenery and the air it is seen through: the ground's mesh (coloured by
// the country, so its tint is left white), the scenery renderer's mesh (every prop of the
// country in one mesh) and the main camera's background (the haze on the horizon). The look is
// built once, at creation; nothing of it changes while the battle runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/Mesh.h"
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
    // A country's dressed field.
    struct FieldLook {
        std::shared_ptr<const engine::Mesh> ground;
        std::shared_ptr<const engine::Mesh> scenery;
        engine::Color haze{0.8f, 0.9f, 1, 1};
    };
    // The look of a country's field, or none when the country has no dressing.
    using Dresser = std::function<std::optional<FieldLook>(int countryIndex)>;

    engine::Handle<engine::MeshRenderer> planeMeshRenderer;    // configured
    engine::Handle<engine::GameObject> mountainsParent;        // configured
    std::vector<CountryInfo> countryInfos;                     // configured
    Dresser dresser;                                           // configured
    engine::Handle<engine::MeshRenderer> sceneryMeshRenderer;  // configured: draws the scenery
    engine::Handle<engine::Camera> mainCamera;                 // configured: seen through the haze

    // The entry the battlefield of `countryIndex` is dressed in, if any.
    std::optional<CountryInfo> InfoFor(int countryIndex) const;

    void OnCreate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
