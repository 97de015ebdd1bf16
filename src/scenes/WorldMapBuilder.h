// The main menu's world map (being built): the countries of the configuration, the conquest and
// the map camera.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class ConquerManager;
class MapController;
class TutorialManager;
}  // namespace game

namespace scenes {

class SceneAssets;

struct WorldMap {
    game::ConquerManager* conquerManager = nullptr;
    game::MapController* mapController = nullptr;
};

WorldMap BuildWorldMap(engine::Scene& scene, const SceneAssets& assets, game::TutorialManager* tutorial,
                       std::vector<std::string>& errors);

}  // namespace scenes
