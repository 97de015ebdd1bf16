// The device screen: its size in pixels and how soon it may go to sleep.
#pragma once

namespace engine {

class Trace;

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    explicit Screen(Trace* trace = nullptr) : trace_(trace) {}
    int width = 1080;
    int height = 1920;

    int SleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout);

private:
    Trace* trace_;
    int sleepTimeout_ = kSystemSetting;
};

}  // namespace engine
