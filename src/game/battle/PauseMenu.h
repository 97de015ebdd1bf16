// The battle's pause. The pause button (in puzzle turns and fights), the player's leaving (the
// window or the tab loses the focus: the runtime's focus service) and the scene's options button
// all pause the battle until its end panel shows: the runtime's clock stops, and with it the battle's
// animations, timers and sounds, and the pause panel opens over the field. Its buttons:
//   Resume        closes the panel; the battle goes on exactly where it stood
//   Options       opens the options panel over the pause panel (the options button's own press
//                 has both open at once)
//   Leave battle  asks first ("Leave" or "Stay"); Leave goes to the main menu as closing the game
//                 at that moment would: nothing is stored on the way, so a battle past its
//                 checkpoint is offered to continue from it, and one before starts afresh
// Once the end panel shows, the battle is over: the pause button is hidden and nothing pauses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class OptionsManager;

class PauseMenu : public engine::ComponentOf<PauseMenu> {
public:
    engine::Handle<engine::Button> pauseButton;         // configured
    engine::Handle<engine::GameObject> pausePanel;      // configured hidden
    engine::Handle<engine::GameObject> pauseWindow;     // the panel's window with its three buttons
    engine::Handle<engine::Button> resumeButton;        // configured
    engine::Handle<engine::Button> optionsButton;       // configured
    engine::Handle<engine::Button> leaveButton;         // configured
    engine::Handle<engine::GameObject> leaveQuestion;   // configured hidden: the question before leaving
    engine::Handle<engine::Button> leaveYesButton;      // configured
    engine::Handle<engine::Button> leaveNoButton;       // configured
    engine::Handle<engine::Button> sceneOptionsButton;  // the scene's options button; configured
    engine::Handle<OptionsManager> optionsManager;      // configured
    engine::Handle<engine::GameObject> endPanel;        // configured: the battle's end panel

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Pauses the battle and opens the panel (nothing once the battle is over, or when it is open).
    void Pause();
    // Closes the panel and lets the battle go on.
    void Resume();
    bool IsOpen() const { return open_; }

private:
    bool IsOver() const { return endPanel && endPanel->ActiveSelf(); }
    void ShowQuestion(bool shown);
    void OnFocusChanged(bool focused);
    void OpenOptions();
    void AskToLeave() { ShowQuestion(true); }
    void Stay() { ShowQuestion(false); }
    void Leave();

    bool open_ = false;
};

}  // namespace game
