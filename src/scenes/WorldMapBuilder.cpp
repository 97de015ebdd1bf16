#include "scenes/WorldMapBuilder.h"

#include "game/meta/ConquerManager.h"
#include "game/meta/MapController.h"

namespace scenes {

WorldMap BuildWorldMap(engine::Scene& scene, const SceneAssets& /*assets*/, game::TutorialManager* /*tutorial*/,
                       std::vector<std::string>& /*errors*/) {
    WorldMap map;
    auto& o = scene.CreateObject("WorldMap");
    map.conquerManager = &o.AddComponent<game::ConquerManager>();
    map.mapController = &o.AddComponent<game::MapController>();
    return map;
}

}  // namespace scenes
