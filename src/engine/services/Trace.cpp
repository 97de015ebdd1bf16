#include "engine/services/Trace.h"

#include <cmath>
#include <ios>

namespace engine {

void Trace::Emit(std::string_view ev, const Fields& fields) {
    if (!Enabled()) return;
    Fields line = Fields::object();
    line["t"] = std::round(time_.time * 10000.0) / 10000.0;
    line["frame"] = time_.drawnFrame;
    line["ev"] = ev;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    std::string text;
    try {
        text = line.dump();
    } catch (const Fields::exception&) {
        // Text that is not UTF-8: written with U+FFFD for its bad bytes, and captured as written.
        text = line.dump(-1, ' ', false, Fields::error_handler_t::replace);
        if (capture_) line = Fields::parse(text, nullptr, false);
    }
    if (sink_ && *sink_) {
        try {
            *sink_ << text << '\n';
            sink_->flush();
        } catch (const std::ios_base::failure&) {
            // A sink set to throw on failure: the failure is noted like any other.
        }
        if (!*sink_) sinkFailed_ = true;
    }
    if (capture_) captured_.push_back(std::move(line));
}

std::vector<Trace::Fields> Trace::Events(std::string_view ev) const {
    std::vector<Fields> out;
    for (auto& l : captured_)
        if (l["ev"] == ev) out.push_back(l);
    return out;
}

}  // namespace engine
