// The analytics service: named events with a few fields. Each is traced ("analytics") and appended
// to the sink file, one JSON object per line, when one is set.
#pragma once

#include <string>

#include "engine/services/Trace.h"

namespace engine {

class DataFiles;

class Analytics {
public:
    Analytics(Trace* trace, DataFiles* files) : trace_(trace), files_(files) {}
    // Appends every event to this file of the data directory (desktop and web builds).
    void SetSinkFile(std::string fileName) { sinkFile_ = std::move(fileName); }

    void Send(const std::string& event, const Trace::Fields& fields = Trace::Fields::object());

private:
    Trace* trace_;
    DataFiles* files_;
    std::string sinkFile_;
};

}  // namespace engine
