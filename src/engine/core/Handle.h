// Checked references to engine objects: a handle reads as gone (null) once its object is destroyed,
// so game code can always ask "is it still there?" instead of holding a dangling pointer.
#pragma once

#include <memory>

namespace engine {

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct Life {
    bool alive = true;
};

// Anything that can be referred to by a Handle: GameObjects and Components.
class Living {
public:
    Living() : life_(std::make_shared<Life>()) {}
    Living(const Living&) : life_(std::make_shared<Life>()) {}  // a copy is a new object
    Living& operator=(const Living&) { return *this; }
    virtual ~Living() { life_->alive = false; }
    const std::shared_ptr<Life>& LifeToken() const { return life_; }
    bool IsAlive() const { return life_->alive; }

protected:
    void MarkGone() { life_->alive = false; }

private:
    std::shared_ptr<Life> life_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p) {
        if (p) life_ = p->LifeToken();
    }
    Handle(T& p) : Handle(&p) {}
    template <class U>
    Handle(const Handle<U>& o) : ptr_(o.Raw()), life_(o.Token()) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    T* Raw() const { return ptr_; }
    const std::shared_ptr<Life>& Token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
