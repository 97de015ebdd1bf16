// The two managers that outlive scene loads as singletons: the audio manager (with its table of
// sounds from assets/audio/sounds.json) and the haptic manager. They are put in the loading
// scene, the first scene of a run; the copies a later load of it makes remove themselves.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace scenes {

class SceneAssets;

void BuildAudioAndHaptics(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
