// The nearest world collider on a ray (see WorldRaycaster.h).
#include "engine/input/WorldRaycaster.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Collider.h"

namespace engine {

std::optional<WorldRaycaster::Hit> WorldRaycaster::Raycast(Runtime& rt, const Ray& ray) {
    std::optional<Hit> best;
    std::vector<Collider*> colliders;
    // The active scene comes first, which with the strict comparison below decides ties in its
    // favour.
    for (Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (auto& root : scene->Roots()) root->GetComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders) {
        if (!c->IsActiveAndEnabled()) continue;
        auto d = c->Raycast(ray);
        // A miss is an empty distance, not zero; a hit at distance 0 still counts and beats the
        // others.
        if (d && (!best || *d < best->distance)) best = Hit{c, *d, ray.Point(*d)};
    }
    return best;
}

}  // namespace engine
