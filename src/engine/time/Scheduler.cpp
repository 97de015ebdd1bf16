/*
 * Runs delayed method calls and resumable sequences for components, by due time. Invoke and Start
 * stamp entries from one shared order counter, and both lists stay sorted by that stamp so that
 * RunDue can find an entry again by binary search. RunDue takes a snapshot of candidates, then
 * looks each one up afresh before firing it, because earlier callbacks may have changed the lists.
 * Cancelling and stopping only set flags; the end of RunDue and Prune erase the flagged entries.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// A negative interval makes a one-shot timer, and a negative delay counts as 0.
void Scheduler::Invoke(Component& owner, const std::string& method, float delay, float interval) {
    timers_.push_back({Handle<Component>(owner), &owner, method, time_.time + std::max(0.0f, delay),
                       static_cast<double>(interval), nextOrder_++});
}

void Scheduler::Cancel(const Component& owner, const std::string& method) {
    for (auto& t : timers_)
        if (t.ownerKey == &owner && t.method == method) t.cancelled = true;
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& t : timers_)
        if (t.ownerKey == &owner) t.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& method) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.cancelled && t.ownerKey == &owner && t.method == method && t.owner;
    });
}

// Waits other than Seconds get the current time as due, which serves only to sort them in RunDue.
bool Scheduler::Park(Running& r) {
    if (r.sequence.Done()) return false;
    const WaitRequest& w = r.sequence.Waiting();
    r.suspendedFrame = time_.frame;
    r.due = w.kind == WaitRequest::Kind::Seconds ? time_.time + w.seconds : time_.time;
    return true;
}

SequenceId Scheduler::Start(Component& owner, Sequence sequence) {
    SequenceId id = ++nextId_;
    Running r{Handle<Component>(owner), &owner, id, std::move(sequence), 0, 0, nextOrder_++};
    // Run to the first wait at once; the wrapper is moved into the list only afterwards.
    if (!r.sequence.Resume()) return id;
    Park(r);
    // In order: sequences started while this one ran its first part have later orders.
    auto pos = std::lower_bound(sequences_.begin(), sequences_.end(), r.order,
                                [](const Running& s, std::uint64_t o) { return s.order < o; });
    // Inserting by the order taken before the first Resume keeps the list sorted for the binary
    // searches.
    sequences_.insert(pos, std::move(r));
    return id;
}

void Scheduler::Stop(SequenceId id) {
    for (auto& s : sequences_)
        if (s.id == id) s.stopped = true;
    // A sequence being resumed by RunDue is out of the list, so it is reached through current_.
    if (current_ && current_->id == id) current_->stopped = true;
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& s : sequences_)
        if (s.ownerKey == &owner) s.stopped = true;
    if (current_ && current_->ownerKey == &owner) current_->stopped = true;
}

bool Scheduler::IsRunning(SequenceId id) const {
    if (current_ && current_->id == id) return !current_->stopped;
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [id](const Running& s) { return s.id == id && !s.stopped; });
}

bool Scheduler::Ready(const Running& r) const {
    // A sequence resumes at most once per frame, even after a wait of 0 seconds.
    if (r.suspendedFrame >= time_.frame) return false;
    const WaitRequest& w = r.sequence.Waiting();
    switch (w.kind) {
        case WaitRequest::Kind::Seconds: return time_.time + kEpsilon >= r.due;
        case WaitRequest::Kind::Until: return !w.predicate || w.predicate();
        default: return true;
    }
}

void Scheduler::RunDue() {
    if (running_) return;
    running_ = true;
    const std::uint64_t limit = nextOrder_;
    // Items are named by id/order, never by reference: firing one may add timers and sequences.
    struct Item {
        double due;
        std::uint64_t order;
        bool isTimer;
    };
    std::vector<Item> items;
    for (auto& t : timers_)
        if (!t.cancelled && t.order < limit && t.due <= time_.time + kEpsilon) items.push_back({t.due, t.order, true});
    // Waits are not tested here: Ready runs at the item's turn, so a predicate sees what earlier
    // items did.
    for (auto& s : sequences_)
        if (!s.stopped && s.order < limit && s.suspendedFrame < time_.frame) items.push_back({s.due, s.order, false});
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });

    for (const Item& item : items) {
        if (item.isTimer) {
            // Both lists stay in order (new entries get the next order, removals keep the rest).
            auto it = std::lower_bound(timers_.begin(), timers_.end(), item.order,
                                       [](const Timer& t, std::uint64_t o) { return t.order < o; });
            if (it == timers_.end() || it->order != item.order || it->cancelled) continue;
            Component* owner = it->owner.Get();
            if (!owner) {
                it->cancelled = true;
                continue;
            }
            // Copied because the called method may add timers and so invalidate the iterator.
            std::string method = it->method;
            if (it->interval < 0) {
                // Settled before the call, so IsInvoking no longer counts this timer while its
                // method runs.
                it->cancelled = true;
            } else {
                // Missed intervals collapse into one call: due 1.0 with interval 0.5 at time 2.2
                // moves to 2.5 and fires once. An interval of 0 needs a positive step, or the loop
                // would not end.
                double step = it->interval > 0 ? it->interval : 1e-6;
                while (it->due <= time_.time + kEpsilon) it->due += step;
            }
            owner->CallMethod(method);
        } else {
            auto it = std::lower_bound(sequences_.begin(), sequences_.end(), item.order,
                                       [](const Running& s, std::uint64_t o) { return s.order < o; });
            if (it == sequences_.end() || it->order != item.order || it->stopped) continue;
            Component* owner = it->owner.Get();
            // An inactive object ends its sequences for good instead of pausing them; the timer
            // branch makes no such check.
            if (!owner || !owner->gameObject().ActiveInHierarchy()) {
                it->stopped = true;
                continue;
            }
            if (!Ready(*it)) continue;
            // Take the sequence out while it runs: it may start or stop others.
            Running r = std::move(*it);
            sequences_.erase(it);
            current_ = &r;
            bool more = r.sequence.Resume();
            current_ = nullptr;
            if (more && !r.stopped) {
                Park(r);
                // It goes back under its original order, not at the end, to keep the list sorted.
                auto pos = std::lower_bound(sequences_.begin(), sequences_.end(), r.order,
                                            [](const Running& s, std::uint64_t o) { return s.order < o; });
                sequences_.insert(pos, std::move(r));
            }
        }
    }
    running_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    std::erase_if(sequences_, [](const Running& s) { return s.stopped; });
}

// Drops entries whose owner is gone without waiting for them to come due; does nothing during
// RunDue.
void Scheduler::Prune() {
    if (running_) return;
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled || !t.owner; });
    std::erase_if(sequences_, [](const Running& s) {
        return s.stopped || !s.owner || !s.owner->gameObject().ActiveInHierarchy();
    });
}

// The counters keep running, so an old id or order cannot match a later entry.
void Scheduler::Clear() {
    timers_.clear();
    sequences_.clear();
}

}  // namespace engine
