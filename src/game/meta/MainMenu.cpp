/*
 * Turns the menu's buttons into calls on the map, upgrade, options and tutorial managers. OnCreate
 * subscribes the handlers, while music and the continue question wait for the first frame. Play
 * leads to Battle: the end of the camera flight shows the battle button, and Battle passes the
 * target's country index on before the scene changes. Play, Upgrade and Options each set the
 * target effect, the upgrade panel and the map's movement anew, so they can follow one another in
 * any order.
 */
#include "game/meta/MainMenu.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/BattleManager.h"
#include "game/flow/Loader.h"
#include "game/meta/ConquerManager.h"
#include "game/meta/ContinueGamePanel.h"
#include "game/meta/MainMenuView.h"
#include "game/meta/MapController.h"
#include "game/meta/MoneyManager.h"
#include "game/meta/UpgradeManager.h"
#include "game/persistence/Global.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/settings/OptionsManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void MainMenu::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mainMenuView);
    map.Remap(conquerManager);
    map.Remap(mapController);
    map.Remap(upgradeManager);
    map.Remap(optionsManager);
    map.Remap(moneyManager);
    map.Remap(tutorialManager);
    map.Remap(continueGamePanel);
}

void MainMenu::OnCreate() {
    if (optionsManager) optionsManager->Init();
    if (upgradeManager) upgradeManager->Init(moneyManager.Get(), tutorialManager.Get());
    ShowBattleButton(false);
    MainMenuView* view = mainMenuView.Get();
    if (!view) return;
    view->SetBackgroundOfButton_Play();
    if (engine::Button* b = view->GetPlayButton()) b->onClick.Subscribe(this, &MainMenu::Play);
    if (engine::Button* b = view->GetBattleButton()) b->onClick.Subscribe(this, &MainMenu::Battle);
    if (engine::Button* b = view->GetUpgradeButton()) b->onClick.Subscribe(this, &MainMenu::Upgrade);
    if (engine::Button* b = view->GetOptionsButton()) b->onClick.Subscribe(this, &MainMenu::Options);
    // A continued battle does not go through Battle, so the yes button needs its own subscription
    // to hand over the country index.
    if (continueGamePanel && continueGamePanel->yesButton)
        continueGamePanel->yesButton->onClick.Subscribe(this, &MainMenu::TakeTargetCountry);
}

void MainMenu::OnFirstFrame() {
    if (AudioManager* audio = AudioManager::Instance) {
        audio->Stop(SoundType::BATTLE_THEME);
        audio->Play_ThemeSong(SoundType::THEME_SONG);
    }
    if (continueGamePanel && BattleManager::Instance)
        continueGamePanel->OpenContinueGamePanel(BattleManager::Instance->IsPreviousBattleFinished());
}

void MainMenu::ShowBattleButton(bool shown) {
    if (engine::Button* b = mainMenuView ? mainMenuView->GetBattleButton() : nullptr) b->gameObject().SetActive(shown);
}

void MainMenu::ShowTarget(bool shown) {
    Country* target = conquerManager ? conquerManager->GetTargetCountry() : nullptr;
    if (!target) return;
    // Off target, a country takes its map colour again: the conquered one once every country is
    // conquered and the target stays on the last.
    engine::Color rest = conquerManager->GetStandartColor();
    // A stored 1 marks the target as conquered. With any other value the standard colour stays, so
    // leaving the play tab does not paint a conquered country as an open one.
    if (runtime().prefs().GetInt(Global::ConquerKey(conquerManager->currentTargetCountryIndex)) == 1)
        rest = conquerManager->conquredColor;
    target->ShowTargetEffect(shown, shown ? conquerManager->GetTargetedColor() : rest);
}

// Also the way back from the other tabs: it closes their panels, frees the map that Upgrade froze
// and starts the flight that ends with the battle button.
void MainMenu::Play() {
    if (tutorialManager) tutorialManager->ShowFingerMainMenu(2);
    ShowTarget(true);
    if (mainMenuView) mainMenuView->SetBackgroundOfButton_Play();
    if (upgradeManager) upgradeManager->SetUpgradeView(false);
    if (mapController) mapController->SetCanMove(true);
    if (optionsManager) optionsManager->CloseOptionsPanel();
    SetBattleButton();
    if (AudioManager* audio = AudioManager::Instance) audio->Play_SoundFx(SoundType::BUTTON_BATTLE);
    if (HapticManager* haptics = HapticManager::Instance) haptics->VibratePeek();
}

void MainMenu::SetBattleButton() {
    engine::Camera* camera = mapController ? mapController->mainCamera.Get() : nullptr;
    if (!camera || !conquerManager) {
        ShowBattleButton(true);  // no map to fly over: the battle is offered at once
        return;
    }
    engine::Tweener& tweens = runtime().tweens();
    engine::Transform& t = camera->transform();
    // The flight already under way shows the button when it ends, so a second press has nothing to
    // add.
    if (tweens.IsTweening(t.gameObject())) return;
    const engine::Vec3 target = conquerManager->GetTargetCountryPosition();
    // The completion runs later, when this menu may be gone, so it holds a handle and tests it
    // instead of capturing the bare pointer.
    engine::Handle<MainMenu> self(this);
    // The camera keeps its own height: from (0, 20, 0) to a target at (5, 1, 8) it flies to (5,
    // 20, 8).
    tweens.Move(t, {target.x, t.Position().y, target.z}, kFlightDuration).OnComplete([self] {
        if (!self) return;
        // Saved on arrival, so the next visit starts at the target even when the menu is left
        // before the next timed save.
        if (self->mapController) self->mapController->SaveLastMapPosition();
        self->ShowBattleButton(true);
    });
}

void MainMenu::TakeTargetCountry() {
    Country* target = conquerManager ? conquerManager->GetTargetCountry() : nullptr;
    if (BattleManager::Instance && target) BattleManager::Instance->SetCountryIndex(target->GetCountryIndex());
}

void MainMenu::Battle() {
    if (tutorialManager) tutorialManager->SaveMainMenuPhaseFinished_Battle();
    // Must come before the load, since the target is looked up through this scene's
    // conquerManager.
    TakeTargetCountry();
    // The tweener belongs to the runtime, so tweens still running are ended here, before the scene
    // they animate is left.
    runtime().tweens().KillAll();
    // The destination is set first because the scene loaded next is the loading screen, not the
    // battle itself.
    Loader::SetToBattleScene(true);
    Loader::Load(Loader::Scene::LoadingScene);
}

void MainMenu::Upgrade() {
    if (tutorialManager) tutorialManager->HideFingerMainMenu(0);  // the upgrade tab is open
    ShowTarget(false);
    if (mainMenuView) mainMenuView->SetBackgroundOfButton_Upgrade();
    ShowBattleButton(false);
    if (upgradeManager) upgradeManager->SetUpgradeView(true);
    if (mapController) mapController->SetCanMove(false);
    if (optionsManager) optionsManager->CloseOptionsPanel();
    if (HapticManager* haptics = HapticManager::Instance) haptics->VibratePop();
}

// Unlike Upgrade, this leaves the map movable and the tab backgrounds as they were.
void MainMenu::Options() {
    ShowTarget(false);
    ShowBattleButton(false);
    if (upgradeManager) upgradeManager->SetUpgradeView(false);
    if (mapController) mapController->SetCanMove(true);
}

}  // namespace game
