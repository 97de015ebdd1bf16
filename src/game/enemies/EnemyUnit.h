// What monsters and bosses share: their components, the once-a-second decision to walk or fight,
// the strike, and the celebration when the King falls. Monsters and the boss differ in how they
// die (Enemy_Monster, Enemy_Boss).
//
// Decision ("ControlDestination", every second from one second after the spawn): with a soldier
// within the awareness distance (inclusive) the target is the nearest soldier, else the King; a
// target closer than the attack range is fought (attack animation, agent stopped), a farther one
// walked at. After the King's death (isWon) the enemy neither moves nor strikes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/combat/ShortRangeWeapon.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemySound.h"
#include "game/enemies/I_Enemy.h"

namespace game {

class GameManager;
class WarManager;

class EnemyUnit : public engine::ComponentOf<EnemyUnit>, public I_Enemy {
public:
    static constexpr float kDecisionInterval = 1.0f;
    static constexpr float kFaceDuration = 0.5f;
    static constexpr float kDeathDuration = 2.5f;
    static constexpr float kNoTargetDistance = 50.0f;

    EnemyUnit();
    EnemyUnit(const EnemyUnit& o);

    engine::Handle<EnemyHealth> enemyHealth;        // configured
    engine::Handle<EnemyAttack> enemyAttack;        // configured
    engine::Handle<EnemyAnimation> enemyAnimation;  // configured
    engine::Handle<EnemyMovement> enemyMovement;    // configured
    engine::Handle<EnemySound> enemySound;          // configured
    engine::Handle<ShortRangeWeapon> weapon;        // configured; owner ENEMY
    EnemyManager* enemyManager = nullptr;
    bool isWon = false;

    void OnCreate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    engine::GameObject& GetSceneObject() const override { return gameObject(); }
    engine::Vec3 GetPosition() const override;
    void InitEnemy() override;
    void SetPosition(engine::Vec3 position) override;
    void SetEnemyType(EnemyMonsterType /*type*/) override {}
    void SetEnemyManager(EnemyManager* manager) override;
    void DecreaseHealth(float damage, DeathType deathType) override;
    void Die() override {}

    // The name the trace gives this enemy ("Monster01_Small", or the boss's template).
    virtual std::string TraceName() const { return gameObject().Name(); }
    virtual bool IsBoss() const { return false; }

protected:
    GameManager* Hub() const;
    WarManager* War() const;
    // The King has fallen or the last wave is beaten: no enemy's death changes the battle any more.
    bool IsBattleDecided() const;
    void UnsubscribeVictory();
    // "enemy_died" with the killing hit's death type.
    void TraceDied() const;

private:
    void ControlDestination();
    void EnemyAttack_OnWeaponSet(float damage, float range, float speed);
    void EnemyAttack_OnAttacked();
    void EnemyAttack_OnAttackStopped();
    void PlayVictoryAnimation();
    void Died() { Die(); }
    void BindEvents();

    DeathType lastDeathType_ = DeathType::DEFAULT;
};

}  // namespace game
