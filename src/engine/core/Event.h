// Multicast events: subscribe and unsubscribe by (object, method); raising does nothing without
// subscribers. A raise calls the subscribers present when it began, so handlers may subscribe or
// unsubscribe during a raise; a subscriber whose object is gone is never called.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

template <class... Args>
class Event {
public:
    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        Entry e;
        e.key = MakeKey(object, method);
        if constexpr (std::is_base_of_v<Living, T>) e.life = object->LifeToken();
        e.fn = [object, method](Args... a) { (object->*method)(a...); };
        entries_.push_back(std::make_shared<Entry>(std::move(e)));
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        Key k = MakeKey(object, method);
        // Like a multicast delegate: removes the last matching subscription.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->key == k) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    // A subscription not tied to a method; the returned id unsubscribes it.
    int Subscribe(std::function<void(Args...)> fn) {
        Entry e;
        e.key.object = nullptr;
        e.key.id = ++nextId_;
        e.fn = std::move(fn);
        entries_.push_back(std::make_shared<Entry>(std::move(e)));
        return nextId_;
    }
    void Unsubscribe(int id) {
        std::erase_if(entries_, [id](const auto& e) { return e->key.object == nullptr && e->key.id == id; });
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->life && !e->life->alive) continue;
            e->fn(args...);
        }
    }

    bool HasSubscribers() const { return !entries_.empty(); }
    size_t SubscriberCount() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Key {
        const void* object = nullptr;
        unsigned char method[32] = {};
        int id = 0;
        bool operator==(const Key& o) const {
            return object == o.object && id == o.id && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Entry {
        Key key;
        std::shared_ptr<Life> life;
        std::function<void(Args...)> fn;
    };
    template <class T, class M>
    static Key MakeKey(T* object, M method) {
        static_assert(sizeof(M) <= 32);
        Key k;
        k.object = object;
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 0;
};

}  // namespace engine
