/*
 * Shows which of the three tabs is active by swapping background sprites; the public setters pass
 * their own button to one shared loop.
 */
#include "game/meta/MainMenuView.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"

namespace game {

void MainMenuView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(playButton);
    map.Remap(battleButton);
    map.Remap(upgradeButton);
    map.Remap(shopButton);
    map.Remap(optionsButton);
}

void MainMenuView::SetTab(engine::Button* active) {
    // Missing tabs are skipped before the comparison, so a null active button matches none and the
    // tabs that exist turn blue.
    for (engine::Button* tab : {playButton.Get(), upgradeButton.Get(), shopButton.Get()})
        if (tab)
            if (auto* image = tab->gameObject().GetComponent<engine::Image>())
                image->sprite = tab == active ? yellowButtonBg : blueButtonBg;
}

void MainMenuView::SetBackgroundOfButton_Play() { SetTab(playButton.Get()); }
void MainMenuView::SetBackgroundOfButton_Upgrade() { SetTab(upgradeButton.Get()); }
void MainMenuView::SetBackgroundOfButton_Shop() { SetTab(shopButton.Get()); }

}  // namespace game
