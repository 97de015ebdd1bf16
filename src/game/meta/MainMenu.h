// The main menu's buttons. For now the play button goes straight to the battle of the current level
// through the loading screen, as the battle button does; the map's flight to the target country,
// the upgrade tab and the continue panel join with the campaign.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class MainMenu : public engine::ComponentOf<MainMenu> {
public:
    engine::Handle<engine::Button> playButton;  // configured

    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // Kills every tween and leaves for the battle through the loading screen.
    void StartBattle();
};

}  // namespace game
