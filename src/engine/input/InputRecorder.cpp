// Writing a run's pointer events as script lines (see InputRecorder.h).
#include "engine/input/InputRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/Pointer.h"

namespace engine {

std::shared_ptr<InputRecorder> InputRecorder::Start(Runtime& runtime, std::unique_ptr<std::ostream> out) {
    auto recorder = std::make_shared<InputRecorder>(std::move(out));
    std::weak_ptr<InputRecorder> weak = recorder;
    Runtime* rt = &runtime;
    Pointer::Of(runtime).onApplied.Subscribe([weak, rt](const PointerInput& e) {
        auto r = weak.lock();
        // A stream that has failed (a full disk) takes no more lines; the run goes on and the
        // owner reports the recording as incomplete (Good() is false).
        if (!r || !r->out_ || !*r->out_) return;
        *r->out_ << InputScript::Format(rt->time().time, e) << '\n';
        r->out_->flush();
        if (*r->out_) ++r->lines_;
    });
    return recorder;
}

}  // namespace engine
