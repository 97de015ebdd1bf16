// The vibration service: one vibration of some milliseconds, or a pattern of pulses. Every request
// is in the trace ("vibrate" with "ms", or with "pattern"); a backend with a vibrator makes it felt
// through the hooks. This base has no vibrator: it is the device of headless runs and of the
// desktop, where nothing shakes.
#pragma once

#include <vector>

namespace engine {

class Trace;

class HapticsDevice {
public:
    // The three short pulses: on and off times in milliseconds, starting with a pulse.
    static const std::vector<int>& ThreePulses();

    explicit HapticsDevice(Trace* trace) : trace_(trace) {}
    HapticsDevice(const HapticsDevice&) = delete;
    HapticsDevice& operator=(const HapticsDevice&) = delete;
    virtual ~HapticsDevice() = default;

    // Gets the vibrator ready (once; later calls do nothing).
    void Init();
    bool IsInitialised() const { return initialised_; }
    void Vibrate(int milliseconds);
    // Alternating on and off times in milliseconds, the first one on.
    void VibratePattern(const std::vector<int>& pattern);

protected:
    virtual void OnInit() {}
    virtual void OnVibrate(int /*milliseconds*/) {}
    virtual void OnVibratePattern(const std::vector<int>& /*pattern*/) {}

private:
    Trace* trace_;
    bool initialised_ = false;
};

}  // namespace engine
