// The main menu's start, as far as sound goes: the options are loaded while the menu is created,
// and on its first frame the battle music that played on through the loading screen stops and the
// menu's theme starts (muted while theme songs are off).
#pragma once

#include "engine/core/Component.h"
#include "game/settings/OptionsManager.h"

namespace game {

class MainMenuMusic : public engine::ComponentOf<MainMenuMusic> {
public:
    engine::Handle<OptionsManager> optionsManager;  // configured

    void OnCreate() override;
    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
