// Switches the battle between its two phases: the puzzle phase (the panel up, the puzzle camera
// live) and the fight phase (the panel down, the battle camera live). The live camera changes at
// once; the wave panel, the cavalry and the next turn's deal wait for the panel's arrival. The
// tutorial hears of both: a fight begins at the panel's arrival down, the puzzle returns as the
// panel leaves for up.
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class GameManager;

class PuzzlePanelManager : public engine::ComponentOf<PuzzlePanelManager> {
public:
    static constexpr int kLivePriority = 10;
    static constexpr int kStandbyPriority = 9;

    float panelMoveDuration = 0.5f;                             // configured
    engine::Handle<engine::GameObject> puzzlePanel;             // configured
    engine::Handle<engine::GameObject> puzzlePanel_UpHolder;    // configured
    engine::Handle<engine::GameObject> puzzlePanel_DownHolder;  // configured
    engine::Handle<engine::VirtualCamera> puzzleCamera;         // configured
    engine::Handle<engine::VirtualCamera> battleCamera;         // configured
    GameManager* gameManager = nullptr;

    void Init(GameManager* manager) { gameManager = manager; }
    void MovePuzzlePanelDown();
    void MovePuzzlePanelUp();
    // The panel is moving between its places.
    bool IsMoving() const { return moving_; }
    bool IsUp() const { return up_; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void MoveTo(const engine::Handle<engine::GameObject>& holder, void (PuzzlePanelManager::*arrived)());
    void ArrivedDown();
    void ArrivedUp();
    bool moving_ = false;
    bool up_ = true;
};

}  // namespace game
