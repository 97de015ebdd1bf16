#include "engine/services/Trace.h"

#include <cmath>

namespace engine {

void Trace::Emit(std::string_view ev, const Fields& fields) {
    if (!Enabled()) return;
    Fields line = Fields::object();
    line["t"] = std::round(time_.time * 10000.0) / 10000.0;
    line["frame"] = time_.frame;
    line["ev"] = ev;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (sink_) {
        *sink_ << line.dump() << '\n';
        sink_->flush();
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
