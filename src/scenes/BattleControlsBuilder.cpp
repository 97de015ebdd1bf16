// The battle's speed and pause controls (see BattleControlsBuilder.h).
#include "scenes/BattleControlsBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/FightSpeed.h"
#include "game/battle/PauseMenu.h"
#include "game/battle/UI_Manager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/settings/OptionsManager.h"
#include "scenes/PanelLayout.h"

namespace scenes {

void BuildBattleControls(engine::Scene& scene, const SceneAssets& assets, game::OptionsManager* options,
                         game::PuzzlePanelManager& panel, const game::UI_Manager& ui,
                         std::vector<std::string>& errors) {
    PanelLayout find(scene, assets, "scenes/BattleControls.json", errors);
    // Without a built layout no BattleControls object is created, so the scene gets neither a
    // FightSpeed nor a PauseMenu.
    if (!find.Built()) return;
    auto& controls = scene.CreateObject("BattleControls");

    auto& speed = controls.AddComponent<game::FightSpeed>();
    speed.speedButton = find.Get<engine::Button>("SpeedButton", "a button");
    // The label is looked up under the button's own path, so renaming SpeedButton in the layout
    // affects both this line and the one before.
    speed.speedLabel = find.Get<engine::Text>("SpeedButton", "a text (the speed)");
    speed.puzzlePanel = &panel;
    // Takes the value `ui` holds at this moment, here and for the pause menu below, so endPanel
    // has to be filled in before this function runs; a later change to it does not reach either
    // component.
    speed.endPanel = ui.endPanel;

    auto& pause = controls.AddComponent<game::PauseMenu>();
    pause.pauseButton = find.Get<engine::Button>("PauseButton", "a button");
    pause.pausePanel = find.Object("PausePanel");
    pause.pauseWindow = find.Object("PausePanel/Window");
    pause.resumeButton = find.Get<engine::Button>("PausePanel/Window/ResumeButton", "a button");
    pause.optionsButton = find.Get<engine::Button>("PausePanel/Window/OptionsButton", "a button");
    pause.leaveButton = find.Get<engine::Button>("PausePanel/Window/LeaveButton", "a button");
    pause.leaveQuestion = find.Object("PausePanel/LeaveQuestion");
    pause.leaveYesButton = find.Get<engine::Button>("PausePanel/LeaveQuestion/LeaveButton", "a button");
    pause.leaveNoButton = find.Get<engine::Button>("PausePanel/LeaveQuestion/StayButton", "a button");
    pause.endPanel = ui.endPanel;
    // Leaving here keeps everything wired so far: speed, pause, resume and leave have their parts,
    // while optionsManager and sceneOptionsButton stay at their defaults and the options panel
    // keeps its place among its siblings.
    if (!options) return;  // the options panel's own faults are reported
    pause.optionsManager = options;
    // Read from the options manager now, so its optionsBtn must be set before the controls are
    // built.
    pause.sceneOptionsButton = options->optionsBtn;
    // The options open over the pause panel: they are drawn after it.
    if (engine::GameObject* optionsPanel = find.Object("OptionsPanel")) optionsPanel->transform().SetAsLastSibling();
}

}  // namespace scenes
