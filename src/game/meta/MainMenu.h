// The main menu's conductor: it wires the buttons, starts the menu music, opens the continue panel
// when a battle was left after its checkpoint, and, when the player chooses to fight, hands the
// target country to the battle state and loads the battle.
//
// Play flies the map camera to the target country (0.25 s; a press during the flight flies no
// second time) and then shows the battle button; battle lets the tutorial end its main-menu phase,
// takes the target's country index into the battle state and leaves through the loading screen;
// upgrade opens the upgrade panel, freezes the map and takes the tutorial's finger off the upgrade
// tab; options tidies the menu (the options panel opens itself on the same button). The shop
// button does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class ConquerManager;
class ContinueGamePanel;
class MainMenuView;
class MapController;
class MoneyManager;
class OptionsManager;
class TutorialManager;
class UpgradeManager;

class MainMenu : public engine::ComponentOf<MainMenu> {
public:
    static constexpr float kFlightDuration = 0.25f;

    engine::Handle<MainMenuView> mainMenuView;  // configured
    engine::Handle<ConquerManager> conquerManager;
    engine::Handle<MapController> mapController;
    engine::Handle<UpgradeManager> upgradeManager;
    engine::Handle<OptionsManager> optionsManager;
    engine::Handle<MoneyManager> moneyManager;
    engine::Handle<TutorialManager> tutorialManager;
    engine::Handle<ContinueGamePanel> continueGamePanel;

    void OnCreate() override;
    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Play();
    void Battle();
    void Upgrade();
    void Options();
    // The battle state takes the target's country index (the battle button, and a continued battle,
    // which is the target's too: the level and the target advance together).
    void TakeTargetCountry();
    void SetBattleButton();
    void ShowBattleButton(bool shown);
    void ShowTarget(bool shown);
};

}  // namespace game
