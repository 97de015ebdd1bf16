// The run's trace: one JSON object per line, each with "t" (game seconds), "frame" (the frames
// drawn so far: a frame of several steps counts once, a paused frame too) and "ev", written when a
// sink is set. Services emit theirs; the game emits a few at moments that matter.
// Tests and bots read it to observe the game without reaching into it.
//
// Edges: Emit never throws. Strings often come from outside (file names of the data directory,
// lines of a damaged save, error texts of the system); bytes in them that are not UTF-8 are
// written as U+FFFD, and the captured line holds what was written. A sink that fails to take a
// line (a full disk) is not retried: SinkFailed() tells, and the run goes on.
//   trace.SetSink(&file);
//   trace.Emit("file_deleted", {{"file", name}});
//   if (trace.SinkFailed()) ... report the trace as incomplete
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Time.h"

namespace engine {

class Trace {
public:
    using Fields = nlohmann::ordered_json;

    explicit Trace(const Time& time) : time_(time) {}

    void SetSink(std::ostream* sink) {
        sink_ = sink;
        sinkFailed_ = false;
    }
    // A line could not be written to the sink (it is in a failed state).
    bool SinkFailed() const { return sinkFailed_ || (sink_ && !*sink_); }
    // Keeps every line in memory as well (tests).
    void SetCapture(bool capture) { capture_ = capture; }
    bool Enabled() const { return sink_ || capture_; }

    void Emit(std::string_view ev, const Fields& fields = Fields::object());

    const std::vector<Fields>& Captured() const { return captured_; }
    std::vector<Fields> Events(std::string_view ev) const;
    void ClearCaptured() { captured_.clear(); }

private:
    const Time& time_;
    std::ostream* sink_ = nullptr;
    bool capture_ = false;
    bool sinkFailed_ = false;
    std::vector<Fields> captured_;
};

}  // namespace engine
