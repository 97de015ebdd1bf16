// The configuration checked against what the scenes build and draw. Asked by the loader: every
// soldierTemplate of SoldierData must be one of templates/Soldiers.json and every bossTemplate of
// LevelData one of templates/Bosses.json, every soldierSprite and upgrade icon must be drawn by the
// sprite files (sprites/*.json), and LevelData's cardPlaces must be the number of card places of
// the battle's layout (scenes/Battle.json cards.places); then every monster kind a level's
// waves use must be one of templates/Monsters.json, every projectile kind a used soldier
// template fires one of templates/Projectiles.json, and templates/King.json must have the King.
// (Each template's animators, parts and sounds are checked where it is built, with the scenes.)
#pragma once

#include <string>
#include <vector>

#include "game/config/GameConfig.h"
#include "game/config/GameConfigLoader.h"
#include "scenes/SceneAssets.h"

namespace scenes {

// The loader's options for the templates, sprites and battle layout of `assets`; faults of the
// template and sprite files go to `errors`.
game::GameConfigLoader::Options ConfigOptions(const SceneAssets& assets, std::vector<std::string>& errors);
// The templates a loaded configuration needs beyond its soldier and boss names; one fault per
// missing template, naming the configuration file and place that needs it and the template file.
void CheckConfigTemplates(const game::GameConfig& config, const std::string& configDir, const SceneAssets& assets,
                          std::vector<std::string>& errors);

}  // namespace scenes
