// What every unit of the player's army shares, whatever its way of fighting: its health, attack
// and footprint components, its kind and its army, and the I_Soldier calls that recruitment and the
// enemies make. The unit kinds that fight (archers, melee men, machines, cavalry) build on it; a
// template with a plain SoldierUnit stands in the formation without fighting.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"
#include "game/army/I_Soldier.h"
#include "game/army/SoldierAttack.h"
#include "game/army/SoldierHealth.h"
#include "game/army/SoldierLocator.h"

namespace game {

class SoldierUnit : public engine::ComponentOf<SoldierUnit>, public I_Soldier {
public:
    static constexpr float kStopTurnDuration = 1.0f;
    static constexpr float kBodyRemovalDelay = 2.5f;

    engine::Handle<SoldierHealth> soldierHealth;    // configured
    engine::Handle<SoldierAttack> soldierAttack;    // configured
    engine::Handle<SoldierLocator> soldierLocator;  // configured
    PlayerArmyManager* playerArmyManager = nullptr;
    SoldierType soldierType = SoldierType::Archer;

    void OnCreate() override;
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
    void SetPlayerArmyManager(PlayerArmyManager* manager) override { playerArmyManager = manager; }
    void SetSoldierType(SoldierType type) override { soldierType = type; }
    void Die() override;
    void DecreaseCurrentHealth(float amount) override;
    void SetBaseHealthAmount(float amount) override;
    void SetBaseArmourAmount(float amount) override;
    void SetDamageAmount(float amount) override;
    void SetAttackSpeed(float amount) override;
    void StopSoldier() override;

protected:
    // The kinds' own reactions: the weapon takes the stats, the animators their speed.
    virtual void SoldierAttack_OnWeaponSet(float /*damage*/, float /*range*/, float /*speed*/) {}

private:
    void WeaponSet(float damage, float range, float speed) { SoldierAttack_OnWeaponSet(damage, range, speed); }
    engine::Sequence DieSequence();
};

}  // namespace game
