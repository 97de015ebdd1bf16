// The hints of the first battles: fingers that point at what to do next and short messages. The
// game calls it at fixed moments; nothing in the game depends on what it shows. (The hints and
// their phases are built with the main menu; until then every call shows nothing.)
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialManager : public engine::ComponentOf<TutorialManager> {
public:
    void ShowFinger(int /*index*/) {}
    void ShowFinger(engine::Vec3 /*position*/, engine::Transform* /*parent*/) {}
    void ShowFinger_CardDiceSlot(int /*index*/) {}
    void ShowFinger_CardExactDiceSlot() {}
    void ShowFinger_SpecialSlot(int /*index*/) {}
    void EnableSpecialSlot() {}
    void FinishFirstPhase() {}
    void HideFingerAndMessagePanel() {}
    void ShowPictureMessagePanel(int /*index*/) {}
    void ShowHorseFinger(bool /*show*/, engine::Vec3 /*position*/) {}
    void SaveFirstPhaseFinished_Battle() {}
    void SaveSecondPhaseFinished_Battle() {}
};

}  // namespace game
