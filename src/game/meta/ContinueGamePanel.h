// Asks, when the main menu starts with a battle left after its checkpoint, whether to continue it.
// Yes leaves for that battle; no and close throw its saved state away ("WaveCounter",
// "IsBossEliminated" and "GameContinues" 0 in one write, then the army and dice store files
// deleted) and stay in the menu; money, upgrades, conquest, options and tutorial stay as they are. The answer goes to the
// trace as "continue_answered".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class ContinueGamePanel : public engine::ComponentOf<ContinueGamePanel> {
public:
    engine::Handle<engine::GameObject> continueGamePanel;  // configured
    engine::Handle<engine::Button> yesButton;
    engine::Handle<engine::Button> noButton;
    engine::Handle<engine::Button> closeButton;

    void OnCreate() override;
    // Open exactly when the previous battle is not finished.
    void OpenContinueGamePanel(bool isPreviousBattleFinished);
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Yes();
    void No();
    void DeleteSaveFile(const std::string& saveFilePath);
    void DeleteSavedDatas();
};

}  // namespace game
