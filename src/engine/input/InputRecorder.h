// Records the pointer events a run applies, as raw input-script lines (see InputScript::Format),
// one line per event, flushed as it is written. Replaying the lines with the same seed feeds the
// same events in the same frames.
#pragma once

#include <memory>
#include <ostream>

namespace engine {

class Runtime;

class InputRecorder {
public:
    explicit InputRecorder(std::unique_ptr<std::ostream> out) : out_(std::move(out)) {}
    // Records for as long as the returned recorder is held.
    static std::shared_ptr<InputRecorder> Start(Runtime& runtime, std::unique_ptr<std::ostream> out);
    // The lines written whole.
    int Lines() const { return lines_; }
    // False once a line could not be written: the recording on disk is incomplete.
    bool Good() const { return out_ && out_->good(); }

private:
    std::unique_ptr<std::ostream> out_;
    int lines_ = 0;
};

}  // namespace engine
