#include "engine/services/Analytics.h"

#include "engine/services/DataFiles.h"

namespace engine {

void Analytics::Send(const std::string& event, const Trace::Fields& fields) {
    Trace::Fields f;
    f["event"] = event;
    // The event's name comes first and is never replaced by a field of the same name.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (it.key() != "event") f[it.key()] = it.value();
    if (trace_) trace_->Emit("analytics", f);
    if (files_ && !sinkFile_.empty()) files_->AppendLines(files_->PersistentDataPath() + "/" + sinkFile_, {f.dump()});
}

}  // namespace engine
