// Named timers and timed sequences, run in the "timers and sequences" step of the frame.
// A named timer belongs to its component and calls the component's method of that name; it keeps
// running while its component exists, active or not. A repeating timer fires at most once per
// frame and skips intervals it missed. Sequences stop at their next wait once their owner is
// destroyed or inactive.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"
#include "engine/time/Time.h"

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    void Invoke(Component& owner, const std::string& method, float delay, float interval = -1);
    void Cancel(const Component& owner, const std::string& method);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& method) const;

    SequenceId Start(Component& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceId id) const;

    // Fires what is due this frame, in order of due time, then start order.
    void RunDue();
    // Drops everything owned by components that no longer exist.
    void Prune();
    size_t SequenceCount() const { return sequences_.size(); }
    void Clear();

private:
    static constexpr double kEpsilon = 1e-7;

    struct Timer {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string method;
        double due;
        double interval;  // < 0: one shot
        std::uint64_t order;
        bool cancelled = false;
    };
    struct Running {
        Handle<Component> owner;
        const Component* ownerKey;
        SequenceId id;
        Sequence sequence;
        double due = 0;
        std::int64_t suspendedFrame = 0;
        std::uint64_t order;
        bool stopped = false;
    };
    // Records what the sequence now waits for; false once it has finished.
    bool Park(Running& r);
    bool Ready(const Running& r) const;

    const Time& time_;
    std::vector<Timer> timers_;
    std::vector<Running> sequences_;
    std::uint64_t nextOrder_ = 0;
    SequenceId nextId_ = 0;
    bool running_ = false;
    Running* current_ = nullptr;  // the sequence being resumed, out of the list meanwhile
};

}  // namespace engine
