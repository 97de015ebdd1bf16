// The visible link between a taken card and its new soldier: it starts at the card column's world
// point, the soldier is created at once, and the world card jumps to where the soldier rises, plays
// its creation effect there for as long as the soldier takes to rise, and goes back to its pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/CloneMap.h"
#include "engine/math/Vec.h"
#include "engine/time/Sequence.h"
#include "game/config/SoldierType.h"

namespace game {

class GameManager;

class WorldCard : public engine::ComponentOf<WorldCard> {
public:
    static constexpr float kStartScale = 0.65f;
    static constexpr float kLandScale = 0.5f;
    static constexpr float kJumpHeight = 2.5f;

    float moveDuration = 0.5f;                               // configured
    engine::Handle<engine::ParticleEmitter> creationEffect;  // configured

    void InitWorldCard(GameManager* gameManager, engine::Vec3 sourcePosition, SoldierType type);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(creationEffect); }

private:
    void MoveCard(engine::Vec3 targetPosition, GameManager* gameManager);
    engine::Sequence SetSoldierCreateEffect(GameManager* gameManager);
    void DeSpawnWorldCard(GameManager* gameManager);
};

}  // namespace game
