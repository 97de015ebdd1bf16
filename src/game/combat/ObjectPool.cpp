/*
 * Copies circulate between the queue and their users: spawning takes the front one and wakes it,
 * despawning puts it at the back and hides it. The queue holds handles to waiting copies only, so
 * a copy in use is unknown to the pool until it is handed back.
 */
#include "game/combat/ObjectPool.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace game {

void ObjectPool::OnCreate() {
    objectPool.clear();
    // Without a template the pool stays empty.
    for (int i = 0; i < poolStartSize && objectTemplate; ++i) {
        engine::GameObject& copy = Make(transform());
        objectPool.emplace_back(copy);
        copy.SetActive(false);
    }
}

engine::GameObject& ObjectPool::Make(engine::Transform& parent) {
    return runtime().Instantiate(*objectTemplate, &parent);
}

engine::GameObject* ObjectPool::TakeFront() {
    while (!objectPool.empty()) {
        engine::GameObject* o = objectPool.front().Get();
        objectPool.pop_front();
        // An object marked for destruction can still be reached through its handle, so it is
        // tested for and skipped as well.
        if (o && !o->IsDestroyPending()) return o;
    }
    return nullptr;
}

engine::GameObject& ObjectPool::Spawn() {
    if (engine::GameObject* o = TakeFront()) {
        o->SetActive(true);
        return *o;
    }
    return Make(transform());
}

engine::GameObject& ObjectPool::SpawnIntoCanvas(engine::Transform& parent) {
    if (engine::GameObject* o = TakeFront()) {
        o->transform().SetParent(&parent, true);
        // Set after the new parent, because keeping the on-screen pose under another parent can
        // change the local scale.
        o->transform().SetLocalScale({1, 1, 1});
        o->SetActive(true);
        return *o;
    }
    engine::GameObject& made = Make(parent);
    made.transform().SetLocalScale({1, 1, 1});
    return made;
}

void ObjectPool::DeSpawn(engine::GameObject& enqueuedObject) {
    // An object queued twice would be handed out to two users at once.
    objectPool.emplace_back(enqueuedObject);
    enqueuedObject.SetActive(false);
}

bool ObjectPool::IsWaiting(const engine::GameObject& object) const {
    return std::any_of(objectPool.begin(), objectPool.end(), [&](const auto& h) { return h.Get() == &object; });
}

}  // namespace game
