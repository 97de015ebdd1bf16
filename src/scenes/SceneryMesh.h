// A country's scenery baked into one mesh: every placed prop's kind (its shapes in the field's
// palette, drawn towards the haze by the field's mute) turned, sized and shaded as placed and
// standing on the ground (sunk a little where the ground slopes), so that the whole of it is drawn
// in one call and built once per battle. Each kind's shapes are baked once and copied, without
// the faces turned to the ground (the cameras look down on the field and never see them).
#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "scenes/FieldDressing.h"
#include "scenes/FieldTerrain.h"
#include "scenes/SceneryLayout.h"

namespace scenes {

class SceneryMesh {
public:
    static std::shared_ptr<const engine::Mesh> Build(const std::vector<PlacedProp>& props,
                                                     const FieldDressing::Field& field, const FieldTerrain& terrain);
};

}  // namespace scenes
