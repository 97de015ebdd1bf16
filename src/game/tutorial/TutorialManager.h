// The hints of the first battles and of the main menu: fingers that point at what to do next and
// short messages. The game calls it at fixed moments; nothing in the game depends on what it shows.
// (The hints and their phases are being built; until then every call shows nothing.)
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialManager : public engine::ComponentOf<TutorialManager> {
public:
    void ShowFinger(int /*targetHolderIndex*/) {}
    void ShowFinger(engine::Vec3 /*position*/, engine::Transform* /*parent*/) {}
    void ShowFinger_CardDiceSlot(int /*targetHolderIndex*/) {}
    void ShowFinger_CardExactDiceSlot() {}
    void ShowFinger_SpecialSlot(int /*targetHolderIndex*/) {}
    void EnableSpecialSlot() {}
    void FinishFirstPhase() {}
    void HideFingerAndMessagePanel() {}
    void ShowPictureMessagePanel(int /*index*/) {}
    void ShowHorseFinger(bool /*isShown*/, engine::Vec3 /*position*/) {}
    void ShowFingerMainMenu(int /*targetHolderIndex*/) {}
    void SaveMainMenuPhaseFinished_Battle() {}
    void SaveFirstPhaseFinished_Battle() {}
    void SaveSecondPhaseFinished_Battle() {}
};

}  // namespace game
