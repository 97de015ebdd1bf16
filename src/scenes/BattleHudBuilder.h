// The battle's interface over the field (assets/scenes/BattleHud.json): the wave progress panel
// wired to a WaveView, the new-wave, boss-wave and checkpoint banners and the boss's screen effect,
// each with its animator (the controllers the layout's "animators" names, each with the bool
// "isPlayed"), and the end panel with its victory and failure banners and its next button, wired
// to the UI_Manager.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class CameraShakeEffect;
class UI_Manager;
class WaveView;
}  // namespace game

namespace scenes {

class SceneAssets;

struct BattleHud {
    game::UI_Manager* ui = nullptr;
    game::WaveView* waveView = nullptr;
};

// Builds the interface into the scene's "Canvas"; the managers' components go on `managers`.
BattleHud BuildBattleHud(engine::Scene& scene, engine::GameObject& managers, const SceneAssets& assets,
                         game::CameraShakeEffect* shake, std::vector<std::string>& errors);

}  // namespace scenes
