// The stored choice of fight speed (see FightSpeedChoice.h).
#include "game/battle/FightSpeedChoice.h"

#include <iostream>

#include "engine/services/Preferences.h"

namespace game {

// 0 means no speed is set for this run, so the stored preference decides.
int FightSpeedChoice::runSpeed_ = 0;
bool FightSpeedChoice::reportedOddValue_ = false;

int FightSpeedChoice::Current(const engine::Preferences& prefs) {
    if (runSpeed_ == kNormal || runSpeed_ == kDouble) return runSpeed_;
    const int stored = prefs.GetInt(kKey, kNormal);
    if (stored == kNormal || stored == kDouble) return stored;
    // Current is asked repeatedly, so an odd stored value is reported only once.
    if (!reportedOddValue_) {
        reportedOddValue_ = true;
        std::cerr << "kingsroll: preference \"" << kKey << "\" = " << stored
                  << " is neither 1 nor 2: fights run at normal speed\n";
    }
    return kNormal;
}

void FightSpeedChoice::Choose(engine::Preferences& prefs, int speed) {
    // A speed set for the run would otherwise keep hiding the new choice in Current.
    runSpeed_ = 0;
    prefs.SetInt(kKey, speed == kDouble ? kDouble : kNormal);
}

// Any other number clears the run's speed: 3 becomes 0. Nothing is stored.
void FightSpeedChoice::SetForRun(int speed) { runSpeed_ = speed == kNormal || speed == kDouble ? speed : 0; }

}  // namespace game
