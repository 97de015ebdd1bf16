// The pace of the battle's fights. While a fight is on (the puzzle panel down, until the battle's
// end panel shows) the runtime runs the chosen speed's steps of game time per drawn frame: two at
// double speed, so a fight goes twice as fast with the rules and timings of normal speed. Puzzle
// turns, the end of the battle and the other scenes run one step a frame.
//
// The speed button, shown during fights, switches between normal and double speed and stores the
// choice (FightSpeedChoice); its label says the speed running ("x1", "x2"). The trace says
// "fight_speed" (speed) when the player switches it and when a fight begins faster than normal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class PuzzlePanelManager;

class FightSpeed : public engine::ComponentOf<FightSpeed> {
public:
    engine::Handle<engine::Button> speedButton;      // configured, hidden until a fight
    engine::Handle<engine::Text> speedLabel;         // configured
    engine::Handle<PuzzlePanelManager> puzzlePanel;  // configured
    engine::Handle<engine::GameObject> endPanel;     // configured: the battle's end panel

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    int Speed() const { return speed_; }
    bool InFight() const { return inFight_; }

private:
    void SpeedButton_OnClick();
    bool IsFightOn() const;
    void Show();
    void TraceSpeed();

    int speed_ = 1;
    bool inFight_ = false;
};

}  // namespace game
