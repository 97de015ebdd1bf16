// The battle's banners and end panel. (They are built with the battle loop; the hub wires it now.)
#pragma once

#include "engine/core/Component.h"

namespace game {

class GameManager;

class UI_Manager : public engine::ComponentOf<UI_Manager> {
public:
    GameManager* gameManager = nullptr;
    void Init(GameManager* manager) { gameManager = manager; }
};

}  // namespace game
