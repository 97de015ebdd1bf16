// Timed sequences written as coroutines:
//   Sequence Blink(Handle<GameObject> go) { go->SetActive(true); co_await Wait(0.5f); go->SetActive(false); }
// Start one with Component::StartSequence. It runs at once up to its first wait; the scheduler resumes
// it when the wait is over (never in the frame it suspended in). Code between two waits always runs to
// the end; a sequence stops at its next wait when its owner is destroyed or inactive.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/time/CoroutineCompat.h"

namespace engine {

using SequenceId = std::uint64_t;

// What a suspended sequence waits for.
struct WaitRequest {
    enum class Kind { None, Seconds, NextFrame, Until } kind = Kind::None;
    double seconds = 0;
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        WaitRequest wait;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs to the next wait; returns false once the sequence has finished.
    bool Resume() {
        if (Done()) return false;
        handle_.promise().wait = {};
        handle_.resume();
        return !handle_.done();
    }
    const WaitRequest& Waiting() const { return handle_.promise().wait; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume once `seconds` of game time have passed (at the earliest in the next frame).
inline detail::WaitAwaiter Wait(float seconds) {
    return {{WaitRequest::Kind::Seconds, static_cast<double>(seconds), {}}};
}
// Resume in the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitRequest::Kind::NextFrame, 0, {}}}; }
// Resume in the first later frame in which the predicate holds (checked once a frame).
inline detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {{WaitRequest::Kind::Until, 0, std::move(predicate)}};
}

}  // namespace engine
