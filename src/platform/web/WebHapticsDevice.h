// Vibration in the browser: the page's vibration interface (navigator.vibrate), where the browser
// has one; elsewhere (most desktop browsers, iPhones) nothing shakes and nothing complains. Every
// request is still in the trace, as on the other platforms.
#pragma once

#include <vector>

#include "engine/haptics/HapticsDevice.h"

namespace platform {

class WebHapticsDevice : public engine::HapticsDevice {
public:
    using engine::HapticsDevice::HapticsDevice;

protected:
    void OnVibrate(int milliseconds) override;
    void OnVibratePattern(const std::vector<int>& pattern) override;
};

}  // namespace platform
