// The main menu's world map: the countries of the configuration (WorldMap.json, in conquest order)
// laid out on the slots of the map's look (WorldMapLook.json) as shapes on a world-space canvas
// lying on the ground, a sea-coloured map camera looking down on them, the conquest
// (ConquerManager), the camera's drag (MapController) and the map's panels (MapPanels.json: the
// welcome banner hidden after the first conquest, the game-finished panel).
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
