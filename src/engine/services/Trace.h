// The run's trace: one JSON object per line, each with "t" (game seconds), "frame" and "ev",
// written when a sink is set. Services emit theirs; the game emits a few at moments that matter.
// Tests and bots read it to observe the game without reaching into it.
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

    void SetSink(std::ostream* sink) { sink_ = sink; }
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
    std::vector<Fields> captured_;
};

}  // namespace engine
