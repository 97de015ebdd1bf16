// The battle's pause and its panel (see PauseMenu.h).
#include "game/battle/PauseMenu.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/Loader.h"
#include "game/settings/OptionsManager.h"

namespace game {

void PauseMenu::RemapReferences(const engine::CloneMap& map) {
    map.Remap(pauseButton);
    map.Remap(pausePanel);
    map.Remap(pauseWindow);
    map.Remap(resumeButton);
    map.Remap(optionsButton);
    map.Remap(leaveButton);
    map.Remap(leaveQuestion);
    map.Remap(leaveYesButton);
    map.Remap(leaveNoButton);
    map.Remap(sceneOptionsButton);
    map.Remap(optionsManager);
    map.Remap(endPanel);
}

void PauseMenu::OnCreate() {
    if (pausePanel) pausePanel->SetActive(false);
    auto click = [this](engine::Handle<engine::Button>& button, void (PauseMenu::*handler)()) {
        if (button) button->onClick.Subscribe(this, handler);
    };
    click(pauseButton, &PauseMenu::Pause);
    click(resumeButton, &PauseMenu::Resume);
    click(optionsButton, &PauseMenu::OpenOptions);
    click(leaveButton, &PauseMenu::AskToLeave);
    click(leaveYesButton, &PauseMenu::Leave);
    click(leaveNoButton, &PauseMenu::Stay);
    // Options opened during a battle: the battle does not run on behind them.
    click(sceneOptionsButton, &PauseMenu::Pause);
    runtime().focus().changed.Subscribe(this, &PauseMenu::OnFocusChanged);
}

void PauseMenu::OnDestroy() {
    runtime().focus().changed.Unsubscribe(this, &PauseMenu::OnFocusChanged);
    // Whatever replaces the battle (leaving it, or any scene load) runs on a clock that goes.
    if (open_) runtime().SetPaused(false);
}

void PauseMenu::OnUpdate() {
    if (pauseButton && IsOver() && pauseButton->gameObject().ActiveSelf()) pauseButton->gameObject().SetActive(false);
}

void PauseMenu::Pause() {
    if (open_ || IsOver() || !pausePanel) return;
    open_ = true;
    runtime().SetPaused(true);
    pausePanel->SetActive(true);
    ShowQuestion(false);
}

void PauseMenu::Resume() {
    if (!open_) return;
    open_ = false;
    if (pausePanel) pausePanel->SetActive(false);
    runtime().SetPaused(false);
}

void PauseMenu::ShowQuestion(bool shown) {
    if (pauseWindow) pauseWindow->SetActive(!shown);
    if (leaveQuestion) leaveQuestion->SetActive(shown);
}

void PauseMenu::OnFocusChanged(bool focused) {
    if (!focused) Pause();
}

void PauseMenu::OpenOptions() {
    if (optionsManager) optionsManager->OpenOptionsPanel();
}

void PauseMenu::Leave() {
    // As a close would leave it: nothing is stored here, and the main menu reads what is stored.
    // The clock goes again when the battle's objects are destroyed (OnDestroy).
    runtime().tweens().KillAll();
    Loader::SetToBattleScene(false);
    Loader::Load(Loader::Scene::LoadingScene);
}

}  // namespace game
