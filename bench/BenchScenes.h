// The scenes the render benchmark draws: a battle as it looks at its fullest — low-poly units made
// of eight posed parts each (legs, torso, head, arms, weapon, shield; each part a child object
// drawing a mesh shared by its kind), their bars, projectiles in flight and a few effects — and a full battle interface (top bar, wave bar, cards with pictures and dice slots, the
// dice tray, buttons, a tutorial message) over the game's own main-menu map and options panel.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace bench {

// `units` soldiers and monsters (half each) on a ground with mountains, `projectiles` arrows and
// stones over them, seen by a battle camera.
void BuildBattlefield(engine::Scene& scene, int units, int projectiles);
// The earlier battlefield: `units` soldiers and monsters each made of five shapes on one object
// (as the soldier templates still are), a ground of two shapes and a few effects.
void BuildShapeBattlefield(engine::Scene& scene, int units);
// The battle interface made here; with `overMenu`, on top of the game's main-menu layout and
// options panel (from `assetsDir`), else on a canvas of its own over the battlefield.
void BuildInterface(engine::Scene& scene, const std::string& assetsDir, bool overMenu);

}  // namespace bench
