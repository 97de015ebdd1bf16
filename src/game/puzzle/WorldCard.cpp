/*
 * Takes a pooled card object through one flight. InitWorldCard places it and asks the army for the
 * soldier, MoveCard flies it to the point the army returned, and the landing callback starts a
 * sequence that waits and then hands the object back to the pool.
 */
#include "game/puzzle/WorldCard.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/combat/PoolManager.h"
#include "game/settings/AudioManager.h"

namespace game {

void WorldCard::InitWorldCard(GameManager* gameManager, engine::Vec3 sourcePosition, SoldierType type) {
    // A reused card still has its effect active from the last landing, so it is switched off
    // before the flight.
    if (creationEffect) creationEffect->gameObject().SetActive(false);
    transform().SetPosition(sourcePosition);
    transform().SetLocalScale({kStartScale, kStartScale, kStartScale});
    PlayerArmyManager* army = gameManager ? gameManager->GetPlayerArmyManager() : nullptr;
    // One call both creates the soldier and gives the landing point, so it must run once per
    // flight.
    const engine::Vec3 target = army ? army->CreateSoldier(type) : engine::Vec3{};
    MoveCard(target, gameManager);
}

void WorldCard::MoveCard(engine::Vec3 targetPosition, GameManager* gameManager) {
    engine::Tweener& tweens = runtime().tweens();
    engine::Handle<WorldCard> self(this);
    tweens.Jump(transform(), targetPosition, kJumpHeight, 1, moveDuration).OnComplete([self, gameManager] {
        // The callback checks a handle, since the card may be gone when the jump ends.
        if (!self) return;
        if (gameManager && gameManager->GetAudioManager()) gameManager->GetAudioManager()->Play_SoundFx(SoundType::SPAWN);
        if (self->creationEffect) {
            self->creationEffect->gameObject().SetActive(true);
            self->creationEffect->Play();
        }
        self->StartSequence(self->SetSoldierCreateEffect(gameManager));
    });
    // Runs beside the jump for the same time, shrinking the card from 0.65 to 0.5.
    tweens.Scale(transform(), {kLandScale, kLandScale, kLandScale}, moveDuration);
}

engine::Sequence WorldCard::SetSoldierCreateEffect(GameManager* gameManager) {
    PlayerArmyManager* army = gameManager ? gameManager->GetPlayerArmyManager() : nullptr;
    co_await engine::Wait(army ? army->GetSoldierCreationDuration() : 0.0f);
    if (creationEffect) creationEffect->Stop();
    DeSpawnWorldCard(gameManager);
}

void WorldCard::DeSpawnWorldCard(GameManager* gameManager) {
    // Undoes the landing scale before the object goes back.
    transform().SetLocalScale({1, 1, 1});
    if (gameManager && gameManager->GetPoolManager() && gameManager->GetPoolManager()->GetWorldCardPool())
        gameManager->GetPoolManager()->GetWorldCardPool()->DeSpawn(gameObject());
}

}  // namespace game
