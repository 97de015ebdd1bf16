// A first-in, first-out queue of inactive copies of one template, so that what comes and goes
// over and over (dice, world cards, monsters, projectiles) is reused instead of made and destroyed.
// The pool fills itself with `poolStartSize` copies when its object is first active and grows by
// one copy whenever it is asked while empty. It never destroys or resets a copy: a despawned copy
// keeps its parent and pose, and callers place what they spawn.
#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
}

namespace game {

class ObjectPool : public engine::ComponentOf<ObjectPool> {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool& o) : ComponentOf(o), objectTemplate(o.objectTemplate), poolStartSize(o.poolStartSize) {}

    const engine::GameObject* objectTemplate = nullptr;  // configured
    int poolStartSize = 0;                               // configured

    void OnCreate() override;
    // The oldest waiting copy, made active; a new copy (as active as the template) when none waits.
    engine::GameObject& Spawn();
    // For interface objects: under `parent`, keeping the on-screen position, at scale 1.
    engine::GameObject& SpawnIntoCanvas(engine::Transform& parent);
    // Queues the object and makes it inactive. A caller despawns an object at most once per spawn.
    void DeSpawn(engine::GameObject& enqueuedObject);
    void SetPoolStartSize(int size) { poolStartSize = size; }

    size_t WaitingCount() const { return objectPool.size(); }
    bool IsWaiting(const engine::GameObject& object) const;

private:
    engine::GameObject& Make(engine::Transform& parent);
    // The front copy that still exists (copies destroyed elsewhere are dropped).
    engine::GameObject* TakeFront();

    std::deque<engine::Handle<engine::GameObject>> objectPool;
};

}  // namespace game
