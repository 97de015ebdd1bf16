// Short vibrations as feedback: a light one (VibratePop) for handling dice, a stronger one
// (VibratePeek) for events of weight, and the three-pulse pattern. One haptic manager lives for the
// whole run (later copies remove themselves). Nothing vibrates while vibration is off; with no
// options manager alive, everything does.
#pragma once

#include "engine/core/Component.h"

namespace game {

class HapticManager : public engine::ComponentOf<HapticManager> {
public:
    static HapticManager* Instance;

    static constexpr int kPopMilliseconds = 50;
    static constexpr int kPeekMilliseconds = 100;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    void VibratePop();
    void VibratePeek();
    void Vibrate3Times();

private:
    static bool IsAllowed();
};

}  // namespace game
