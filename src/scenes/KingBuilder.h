// The player's King, built from assets/templates/King.json (which may "include" the soldiers'
// file for its models and figures): the catalogue's "colors", "models" and "figures"
// (FigureCatalogue.h) and a "king" entry with its look ("figure", "colors", "scale"), its
// "animator" (idle, a fall on "isDead", a cheer on "isWon"), "bars"
// (TemplateKit.h) and its "healthAmount" and "armourAmount".
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Scene.h"
#include "game/army/King.h"
#include "scenes/SceneAssets.h"

namespace scenes {

// The King as an object of `scene` at `position`; null, with the faults in `errors`, when the
// file has no King.
game::King* BuildKing(engine::Scene& scene, engine::Vec3 position, const SceneAssets& assets,
                      std::vector<std::string>& errors);
// Whether the file has a King (for the configuration check); faults go to `errors`.
bool KingTemplateExists(const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
