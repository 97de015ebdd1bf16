// The battlefield dressed for the country fought for (assets/scenes/Playfield.json, see
// PlayfieldFile.h): the Playfield component with the countries' colours, the renderer of the
// scenery ("FieldScenery") and the dresser that builds the field of the country fought for when
// the battle is created. The file is checked here against the battle's lanes, so a fault shows in
// the start-up check and in --check-config.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/FieldLanes.h"

namespace scenes {

class SceneAssets;

// Called after the battlefield's scenery and its main camera are built.
void BuildPlayfield(engine::Scene& scene, const SceneAssets& assets, const FieldLanes& lanes,
                    std::vector<std::string>& errors);

}  // namespace scenes
