// The main menu's buttons: play, battle (shown once the camera has reached the target), upgrade,
// shop (not there yet) and options, and the tab backgrounds that show which tab is active.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class MainMenuView : public engine::ComponentOf<MainMenuView> {
public:
    engine::Handle<engine::Button> playButton;  // configured
    engine::Handle<engine::Button> battleButton;
    engine::Handle<engine::Button> upgradeButton;
    engine::Handle<engine::Button> shopButton;
    engine::Handle<engine::Button> optionsButton;
    std::string yellowButtonBg;  // sprites: the active tab, an inactive tab
    std::string blueButtonBg;

    engine::Button* GetPlayButton() const { return playButton.Get(); }
    engine::Button* GetBattleButton() const { return battleButton.Get(); }
    engine::Button* GetUpgradeButton() const { return upgradeButton.Get(); }
    engine::Button* GetShopButton() const { return shopButton.Get(); }
    engine::Button* GetOptionsButton() const { return optionsButton.Get(); }

    void SetBackgroundOfButton_Play();
    void SetBackgroundOfButton_Upgrade();
    void SetBackgroundOfButton_Shop();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The one active tab yellow, the other two blue.
    void SetTab(engine::Button* active);
};

}  // namespace game
