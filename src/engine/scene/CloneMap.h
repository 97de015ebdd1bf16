// The correspondence from a template's objects and components to their copies, so that a copied
// component can point its references at the copy rather than at the template.
#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

class CloneMap {
public:
    void Add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    void Add(const Component* original, Component* copy) { components_[original] = copy; }

    // The copy of `original` when it lies in the copied tree; null otherwise.
    template <class T>
    T* Find(const T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            auto it = objects_.find(original);
            return it == objects_.end() ? nullptr : static_cast<T*>(it->second);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "only objects and components are copied");
            auto it = components_.find(static_cast<const Component*>(original));
            return it == components_.end() ? nullptr : dynamic_cast<T*>(it->second);
        }
    }
    // Points the handle at the copy when it referred into the copied tree.
    template <class T>
    void Remap(Handle<T>& h) const {
        if (T* c = Find<T>(h.Raw())) h = Handle<T>(c);
    }
    template <class T>
    void Remap(T*& p) const {
        if (T* c = Find<T>(p)) p = c;
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
