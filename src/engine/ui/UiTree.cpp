// The interface in drawing order (see UiTree.h).
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {
// The inherited values are passed by copy, so a group changes its own object and everything below
// it but not its siblings.
void Walk(GameObject& o, int root, float alpha, bool blocks, bool interactable,
          std::vector<UiTree::Element>& out) {
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!o.ActiveInHierarchy()) return;
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Nested groups at 0.5 and 0.5 give 0.25; a disabled group changes nothing.
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
        interactable = interactable && g->interactable;
    }
    out.push_back({&o, root, alpha, blocks, interactable});
    for (auto& child : o.Children()) Walk(*child, root, alpha, blocks, interactable, out);
}
}  // namespace

bool UiTree::IsScreenRoot(const GameObject& o) {
    if (o.Parent() || !o.rect()) return false;
    const Canvas* c = o.GetComponent<Canvas>();
    return !c || c->renderMode == Canvas::RenderMode::ScreenSpace;
}

std::vector<UiTree::Root> UiTree::ScreenRoots(Runtime& rt) {
    std::vector<Root> roots;
    for (Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (auto& r : scene->Roots()) {
            if (!r->ActiveSelf() || !IsScreenRoot(*r)) continue;
            const Canvas* c = r->GetComponent<Canvas>();
            roots.push_back({r.get(), c, c ? c->sortingOrder : 0});
        }
    // The sort must be stable to keep the active scene's roots before the persistent ones at equal
    // order: orders 1, 0, 0 become 0, 0, 1 with the two zeros as they were.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Root& a, const Root& b) { return a.sortingOrder < b.sortingOrder; });
    return roots;
}

UiTree::Snapshot UiTree::Collect(Runtime& rt) {
    Snapshot s;
    s.roots = ScreenRoots(rt);
    for (size_t i = 0; i < s.roots.size(); ++i) Walk(*s.roots[i].object, static_cast<int>(i), 1, true, true, s.elements);
    return s;
}

bool UiTree::IsInteractable(const GameObject& o) {
    // Walks from the object up to its root. One enabled group that refuses is enough, and no group
    // at all means true.
    for (const GameObject* p = &o; p; p = p->Parent())
        for (CanvasGroup* g : p->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine
