// The templates of the projectiles (assets/templates/Projectiles.json), one per kind of
// LongRangeWeaponType, each the original of that kind's pool. Beside the catalogue's "colors",
// "models" and "figures" (FigureCatalogue.h), "projectiles" has one entry per kind:
//   "class"      Arrow (flies straight: arrows, bolts, magic) or Bomb (flies in an arc: the rock)
//   look         "figure", "colors", "scale"; built so that +z is the direction of flight
//   "moveSpeed"  world units per second
//   "trails"     the looks it may trail, one shown at a time by its weapon's trail index: each a
//                part's path ("Model/Trail") or {"part": "<path>", "particles": {...}} with a
//                stream of particles left behind (TemplateKit.h)
//   a Bomb also "body" (the path of the part hidden once it has burst), "damageRange" (the
//   blast's radius), "explosion" (particles) and "sound" (a clip, TemplateKit.h)
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/config/LongRangeWeaponType.h"
#include "scenes/SceneAssets.h"

namespace scenes {

std::map<game::LongRangeWeaponType, const engine::GameObject*> BuildProjectileTemplates(engine::Scene& scene,
                                                                                       engine::GameObject& holder,
                                                                                       const SceneAssets& assets,
                                                                                       std::vector<std::string>& errors);
// The kinds the file defines, read without building (for the configuration check).
std::set<game::LongRangeWeaponType> ProjectileTemplateKinds(const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
