// The battlefield dressed for the country fought for (being built).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace scenes {

class SceneAssets;

// Called after the battlefield's scenery is built.
void BuildPlayfield(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
