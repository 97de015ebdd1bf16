// The fights' pace and the speed button (see FightSpeed.h).
#include "game/battle/FightSpeed.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/FightSpeedChoice.h"
#include "game/puzzle/PuzzlePanelManager.h"

namespace game {

void FightSpeed::RemapReferences(const engine::CloneMap& map) {
    map.Remap(speedButton);
    map.Remap(speedLabel);
    map.Remap(puzzlePanel);
    map.Remap(endPanel);
}

void FightSpeed::OnCreate() {
    speed_ = FightSpeedChoice::Current(runtime().prefs());
    if (speedButton) speedButton->onClick.Subscribe(this, &FightSpeed::SpeedButton_OnClick);
    Show();
}

bool FightSpeed::IsFightOn() const {
    return puzzlePanel && !puzzlePanel->IsUp() && !(endPanel && endPanel->ActiveSelf());
}

void FightSpeed::OnUpdate() {
    const bool fight = IsFightOn();
    if (fight == inFight_) return;
    inFight_ = fight;
    // A fight takes the choice as it is when it begins (it may have been made in another battle).
    if (fight) speed_ = FightSpeedChoice::Current(runtime().prefs());
    runtime().SetStepsPerFrame(fight ? speed_ : 1);
    if (fight && speed_ > FightSpeedChoice::kNormal) TraceSpeed();
    Show();
}

void FightSpeed::OnDestroy() {
    // The next scene runs at the pace of one step a frame, whatever this one ended in.
    if (inFight_) runtime().SetStepsPerFrame(1);
}

void FightSpeed::SpeedButton_OnClick() {
    speed_ = speed_ == FightSpeedChoice::kDouble ? FightSpeedChoice::kNormal : FightSpeedChoice::kDouble;
    FightSpeedChoice::Choose(runtime().prefs(), speed_);
    if (inFight_) runtime().SetStepsPerFrame(speed_);
    TraceSpeed();
    Show();
}

void FightSpeed::Show() {
    if (speedLabel) speedLabel->text = "x" + std::to_string(speed_);
    if (speedButton) speedButton->gameObject().SetActive(inFight_);
}

void FightSpeed::TraceSpeed() { runtime().trace().Emit("fight_speed", {{"speed", speed_}}); }

}  // namespace game
