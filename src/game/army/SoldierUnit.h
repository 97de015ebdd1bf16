// What every unit of the player's army shares, whatever its way of fighting: its health, attack,
// footprint and sound components, its kind and its army, the I_Soldier calls that recruitment and
// the enemies make, the once-a-second attack tick, dying and celebrating. The kinds (ArrowMan,
// MeleeMan, Unit_Machine, the cavalry) say which animators they drive, whether they turn to their
// enemy and what their weapon does at the attack animation's blow; a template with a plain
// SoldierUnit stands in the formation without fighting.
//
// Attack tick ("ControlAttacking", every second from one second after the unit's first frame):
// with no enemy within the awareness distance (inclusive) the animators are reset; otherwise the
// first enemy in spawn order strictly within it is attacked (attack animation, and a turn to face
// it over 0.1 s); when the two tests disagree (an enemy exactly at the distance) nothing changes.
//
// Dying (on the health's OnDead, once): death animation, the tick stops, the unit leaves the army
// at once (so nothing targets it), "soldier_died" is traced, and 2.5 s later its object is
// destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"
#include "game/army/I_Soldier.h"
#include "game/army/SoldierAttack.h"
#include "game/army/SoldierHealth.h"
#include "game/army/SoldierLocator.h"
#include "game/army/SoldierSound.h"

namespace game {

class EnemyManager;
class I_Enemy;

class SoldierUnit : public engine::ComponentOf<SoldierUnit>, public I_Soldier {
public:
    static constexpr float kAttackTickInterval = 1.0f;
    static constexpr float kStopTurnDuration = 1.0f;
    static constexpr float kFaceEnemyDuration = 0.1f;
    static constexpr float kFaceTargetDuration = 0.5f;
    static constexpr float kBodyRemovalDelay = 2.5f;
    // Where a unit aims with no enemy on the field: this far ahead along +z.
    static constexpr float kNoTargetDistance = 50.0f;

    SoldierUnit();
    SoldierUnit(const SoldierUnit& o);

    engine::Handle<SoldierHealth> soldierHealth;    // configured
    engine::Handle<SoldierAttack> soldierAttack;    // configured
    engine::Handle<SoldierLocator> soldierLocator;  // configured
    engine::Handle<SoldierSound> soldierSound;      // configured; may be empty
    PlayerArmyManager* playerArmyManager = nullptr;
    SoldierType soldierType = SoldierType::Archer;

    void OnCreate() override;
    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

    float GetCurrentHealthAmount() const override;
    float GetCurrentArmourAmount() const override;
    float GetBaseHealthAmount() const;
    float GetBaseArmourAmount() const;
    float GetDamageAmount() const;
    float GetAttackSpeed() const;
    SoldierType GetSoldierType() const override { return soldierType; }
    engine::Vec3 GetPosition() const override;
    engine::GameObject& GetSceneObject() const override { return gameObject(); }
    SoldierLocator* GetSoldierLocator() const override { return soldierLocator.Get(); }
    void SetPlayerArmyManager(PlayerArmyManager* manager) override;
    void SetSoldierType(SoldierType type) override { soldierType = type; }
    void Die() override;
    void DecreaseCurrentHealth(float amount) override;
    void SetBaseHealthAmount(float amount) override;
    void SetBaseArmourAmount(float amount) override;
    void SetDamageAmount(float amount) override;
    void SetAttackSpeed(float amount) override;
    void StopSoldier() override;

    bool IsDying() const { return dying_; }

protected:
    // The kinds' own parts of the shared steps.
    virtual void ControlAttacking();
    virtual void PlayAttackAnimations() {}
    virtual void ResetAnimations() {}
    virtual void PlayDeathAnimations() {}
    virtual void PlayVictoryAnimation() {}
    virtual bool TurnsToEnemy() const { return true; }
    virtual void SoldierAttack_OnAttacked() {}
    virtual void SoldierAttack_OnAttackStopped() {}
    virtual void SoldierAttack_OnWeaponSet(float /*damage*/, float /*range*/, float /*speed*/) {}

    EnemyManager* Enemies() const;
    // The nearest enemy's position, or the point kNoTargetDistance ahead along +z with none.
    engine::Vec3 NearestTargetPosition() const;
    void LookAt(engine::Vec3 point, float duration);
    // The attack's closing steps every kind shares: bars turned to the camera, the attack sound.
    void AfterAttack();

private:
    void Tick() { ControlAttacking(); }
    void Attacked() { SoldierAttack_OnAttacked(); }
    void AttackStopped() { SoldierAttack_OnAttackStopped(); }
    void WeaponSet(float damage, float range, float speed) { SoldierAttack_OnWeaponSet(damage, range, speed); }
    void Victory() { PlayVictoryAnimation(); }
    engine::Sequence DieSequence();

    bool dying_ = false;
};

}  // namespace game
