// The player's King, who stands behind the army and must survive the battle. (Its health and its
// fall join with the battle's end; for now it stands in its place and knows the hub.)
#pragma once

#include "engine/core/Component.h"

namespace game {

class GameManager;

class King : public engine::ComponentOf<King> {
public:
    GameManager* gameManager = nullptr;
    void SetGameManager(GameManager* manager) { gameManager = manager; }
};

}  // namespace game
