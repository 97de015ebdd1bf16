// The battle scene: for now only its layout; the battle's managers join it as they are built.
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void BuildGameScene(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    BuildLayout(scene, assets, errors);
}

}  // namespace scenes
