// Vibration through the page (see WebHapticsDevice.h).
#include "platform/web/WebHapticsDevice.h"

#include <emscripten/emscripten.h>

#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's arguments are $0, $1...

namespace platform {

void WebHapticsDevice::OnVibrate(int milliseconds) {
    // A browser that blocks the call (no touch yet, a hidden tab) returns false; that is no fault.
    EM_ASM({
        try {
            if (navigator.vibrate) navigator.vibrate($0);
        } catch (e) {
        }
    }, milliseconds);
}

void WebHapticsDevice::OnVibratePattern(const std::vector<int>& pattern) {
    EM_ASM({
        try {
            if (navigator.vibrate) navigator.vibrate(Array.from(HEAP32.subarray($0 >> 2, ($0 >> 2) + $1)));
        } catch (e) {
        }
    }, pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace platform
