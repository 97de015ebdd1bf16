// The battle's banners and end panel. The fight calls them at its moments (a new wave, the boss,
// the checkpoint, victory, defeat); the banners and the panel themselves are built with the battle
// loop, so for now the calls show nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class GameManager;

class UI_Manager : public engine::ComponentOf<UI_Manager> {
public:
    GameManager* gameManager = nullptr;
    void Init(GameManager* manager) { gameManager = manager; }

    void ShowNewWaveFeedback() {}
    void ShowBossWaveFeedback() {}
    void ShowCheckpointReachedFeedback() {}
    void SetVictory() {}
    void SetDefeat() {}
};

}  // namespace game
