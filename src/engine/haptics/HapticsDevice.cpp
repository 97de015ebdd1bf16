/*
 * Screens vibration requests before they reach a backend's hooks: empty patterns and times of zero
 * or less are dropped untraced, the rest are traced first when tracing is on.
 */
#include "engine/haptics/HapticsDevice.h"

#include "engine/services/Trace.h"

namespace engine {

const std::vector<int>& HapticsDevice::ThreePulses() {
    static const std::vector<int> pattern = {60, 80, 60, 80, 60};
    return pattern;
}

void HapticsDevice::Init() {
    if (initialised_) return;
    // Set before OnInit, so a nested call returns at once.
    initialised_ = true;
    OnInit();
}

void HapticsDevice::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    if (trace_ && trace_->Enabled()) trace_->Emit("vibrate", {{"ms", milliseconds}});
    OnVibrate(milliseconds);
}

void HapticsDevice::VibratePattern(const std::vector<int>& pattern) {
    if (pattern.empty()) return;
    if (trace_ && trace_->Enabled()) trace_->Emit("vibrate", {{"pattern", pattern}});
    OnVibratePattern(pattern);
}

}  // namespace engine
