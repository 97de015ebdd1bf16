/*
 * Stores the sleep timeout and, when a trace is set, emits an event only on a change.
 */
#include "engine/services/Screen.h"

#include "engine/services/Trace.h"

namespace engine {

void Screen::SetSleepTimeout(int timeout) {
    if (timeout == sleepTimeout_) return;
    sleepTimeout_ = timeout;
    if (trace_) trace_->Emit("screen_sleep", {{"timeout", timeout == kNeverSleep ? "never" : "system"}});
}

}  // namespace engine
