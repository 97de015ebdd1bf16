#include "scenes/UpgradePanelBuilder.h"

#include "game/meta/UpgradeManager.h"

namespace scenes {

game::UpgradeManager& BuildUpgradePanel(engine::Scene& scene, const SceneAssets& /*assets*/,
                                        std::vector<std::string>& /*errors*/) {
    return scene.CreateObject("UpgradeManager").AddComponent<game::UpgradeManager>();
}

}  // namespace scenes
