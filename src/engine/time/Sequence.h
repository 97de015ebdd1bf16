// Timed sequences written as coroutines:
//   Sequence Blink(Handle<GameObject> go) { go->SetActive(true); co_await Wait(0.5f); go->SetActive(false); }
// Start one with Component::StartSequence. It runs at once up to its first wait; the scheduler resumes
// it when the wait is over (never in the frame it suspended in). Code between two waits always runs to
// the end; a sequence stops at its next wait when its owner is destroyed or inactive.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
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
// Awaiters hold nothing that needs destroying: GCC 12 may destroy the temporaries of a co_await
// expression a second time when a sequence is destroyed while it waits there.
struct TimeAwaiter {
    WaitRequest::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        WaitRequest& w = h.promise().wait;
        w.kind = kind;
        w.seconds = seconds;
        w.predicate = nullptr;
    }
    void await_resume() const noexcept {}
};
template <class F>
struct UntilAwaiter {
    F* predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        WaitRequest& w = h.promise().wait;
        w.kind = WaitRequest::Kind::Until;
        w.seconds = 0;
        w.predicate = [p = predicate] { return static_cast<bool>((*p)()); };
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume once `seconds` of game time have passed (at the earliest in the next frame).
inline detail::TimeAwaiter Wait(float seconds) {
    return {WaitRequest::Kind::Seconds, static_cast<double>(seconds)};
}
// Resume in the next frame.
inline detail::TimeAwaiter NextFrame() { return {WaitRequest::Kind::NextFrame, 0}; }
// Resume in the first later frame in which the predicate holds (checked once a frame). The
// predicate is a named local of the sequence, which outlives the wait:
//   auto loaded = [load] { return load->isDone; };
//   co_await Until(loaded);
template <class F>
detail::UntilAwaiter<F> Until(F& predicate) {
    return {&predicate};
}
// A predicate written inside the co_await would be a temporary, which GCC 12 may destroy twice.
template <class F>
    requires(!std::is_lvalue_reference_v<F>)
void Until(F&& predicate) = delete;

}  // namespace engine
