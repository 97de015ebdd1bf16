// The screen-space interface as the pointer and the renderer see it: the active interface elements
// in drawing order (first drawn first). Canvases are taken by sorting order, then the active scene's
// roots before the objects that survive loads, each in root order; inside a canvas a parent is drawn
// before its children and children in sibling order, so later siblings and deeper children lie on
// top. Canvas groups multiply their alpha down the tree and can make a subtree ignore the pointer
// (blocksRaycasts) or refuse clicks (interactable).
#pragma once

#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Runtime;

class UiTree {
public:
    struct Root {
        GameObject* object = nullptr;
        const Canvas* canvas = nullptr;  // null: a root interface object without a Canvas
        int sortingOrder = 0;
    };
    struct Element {
        GameObject* object = nullptr;
        int root = 0;                // index of its root in Snapshot::roots
        float alpha = 1;             // product of the canvas groups' alphas down to this element
        bool blocksRaycasts = true;  // false when a canvas group above (or on) it lets the pointer through
        bool interactable = true;    // false when a canvas group above (or on) it is not interactable
    };
    struct Snapshot {
        std::vector<Root> roots;
        std::vector<Element> elements;
    };

    // Active screen-space roots, in drawing order.
    static std::vector<Root> ScreenRoots(Runtime& runtime);
    static Snapshot Collect(Runtime& runtime);
    // Whether a root object is a screen-space interface root (a rect, and no world-space Canvas).
    static bool IsScreenRoot(const GameObject& object);
    // No canvas group on the object or above it turns interaction off.
    static bool IsInteractable(const GameObject& object);
};

}  // namespace engine
