// Stable names for scene objects, as input scripts and the trace use them: the object names from
// the root down, joined by '/' ("Canvas/Tray/Dice"). Among siblings (or roots) of the same name the
// first in sibling order is the plain name and the n-th is "Name#n" (n from 2): "Canvas/Cards/Card#2".
// Inactive siblings count; objects waiting to be destroyed do not. The roots of the active scene
// come before those of the objects that survive loads.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Runtime;

class ObjectPath {
public:
    static std::string Of(const GameObject& object);
    // The object at the path, or null.
    static GameObject* Find(Runtime& runtime, std::string_view path);
};

}  // namespace engine
