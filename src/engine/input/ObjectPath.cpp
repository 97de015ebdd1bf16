// Object paths with numbered duplicates (see ObjectPath.h).
#include "engine/input/ObjectPath.h"

#include <charconv>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
// The objects that share a name space with `o`: its siblings, or all roots of the run.
std::vector<GameObject*> Siblings(Runtime* rt, const GameObject* parent) {
    std::vector<GameObject*> out;
    if (parent) {
        for (auto& c : parent->Children()) out.push_back(c.get());
    } else if (rt) {
        // The active scene must stay first: the numbering of roots with the same name follows this
        // order, and both Of and Find rely on it.
        for (Scene* s : {&rt->ActiveScene(), &rt->PersistentScene()})
            for (auto& r : s->Roots()) out.push_back(r.get());
    }
    return out;
}

// Counts live objects of the same name up to and including `o`. The third "Card" gives n = 3 and
// "Card#3"; the first gives the plain name. An object with neither parent nor scene has an empty
// list, so n stays 0 and the plain name is used.
std::string Segment(const GameObject& o, Runtime* rt) {
    int n = 0;
    for (GameObject* s : Siblings(rt, o.Parent())) {
        if (s->IsDestroyPending() || s->Name() != o.Name()) continue;
        ++n;
        if (s == &o) break;
    }
    return n <= 1 ? o.Name() : o.Name() + "#" + std::to_string(n);
}

// `index` counts from 1 and skips the same objects as Segment does, so a number written by Of
// finds the same object while the siblings are unchanged.
GameObject* Pick(const std::vector<GameObject*>& list, std::string_view name, int index) {
    int n = 0;
    for (GameObject* s : list) {
        if (s->IsDestroyPending() || s->Name() != name) continue;
        if (++n == index) return s;
    }
    return nullptr;
}

// "Card#2" is first read as the second live "Card"; if there is none, the whole text is tried as a
// literal name. "Card#1" is never read as a number, since the first object is written without one.
GameObject* Resolve(const std::vector<GameObject*>& list, std::string_view segment) {
    size_t hash = segment.rfind('#');
    if (hash != std::string_view::npos && hash + 1 < segment.size()) {
        int index = 0;
        std::string_view digits = segment.substr(hash + 1);
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // from_chars stops at the first character that is not a digit, so "2x" parses as 2;
        // comparing r.ptr with the end rejects it.
        if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && index >= 2)
            if (GameObject* o = Pick(list, segment.substr(0, hash), index)) return o;
    }
    return Pick(list, segment, 1);  // a plain name (which may itself contain '#')
}
}  // namespace

std::string ObjectPath::Of(const GameObject& o) {
    Runtime* rt = o.scene() ? &o.scene()->runtime() : nullptr;
    std::string seg = Segment(o, rt);
    return o.Parent() ? Of(*o.Parent()) + "/" + seg : seg;
}

GameObject* ObjectPath::Find(Runtime& rt, std::string_view path) {
    GameObject* cur = nullptr;
    while (true) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        // On the first pass cur is null, which makes Siblings return the roots; later passes
        // search the children of the object just found.
        cur = Resolve(Siblings(&rt, cur), seg);
        if (!cur || slash == std::string_view::npos) return cur;
        path = path.substr(slash + 1);
    }
}

}  // namespace engine
