// The correspondence from a template's objects and components to their copies, so that a copied
// component can point its references at the copy rather than at the template.
#pragma once

#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine {

class CloneMap {
public:
    void Add(const void* original, void* copy) { map_[original] = copy; }
    template <class T>
    T* Find(const T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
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
    std::unordered_map<const void*, void*> map_;
};

}  // namespace engine
