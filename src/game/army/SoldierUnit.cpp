#include "game/army/SoldierUnit.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"

namespace game {

void SoldierUnit::OnCreate() {
    if (soldierHealth) soldierHealth->OnDead.Subscribe(this, &SoldierUnit::Die);
    if (soldierAttack) soldierAttack->OnWeaponSet.Subscribe(this, &SoldierUnit::WeaponSet);
}

void SoldierUnit::RemapReferences(const engine::CloneMap& map) {
    map.Remap(soldierHealth);
    map.Remap(soldierAttack);
    map.Remap(soldierLocator);
}

float SoldierUnit::GetCurrentHealthAmount() const { return soldierHealth ? soldierHealth->GetCurrentHealthAmount() : 0; }
float SoldierUnit::GetCurrentArmourAmount() const { return soldierHealth ? soldierHealth->GetCurrentArmourAmount() : 0; }
float SoldierUnit::GetBaseHealthAmount() const { return soldierHealth ? soldierHealth->GetBaseHealthAmount() : 0; }
float SoldierUnit::GetBaseArmourAmount() const { return soldierHealth ? soldierHealth->GetBaseArmourAmount() : 0; }
float SoldierUnit::GetDamageAmount() const { return soldierAttack ? soldierAttack->GetDamageAmount() : 0; }
float SoldierUnit::GetAttackSpeed() const { return soldierAttack ? soldierAttack->GetAttackSpeed() : 0; }

engine::Vec3 SoldierUnit::GetPosition() const { return gameObject().transform().Position(); }

void SoldierUnit::DecreaseCurrentHealth(float amount) {
    if (soldierHealth) soldierHealth->DecreaseCurrentHealthAmount(amount);
}

void SoldierUnit::SetBaseHealthAmount(float amount) {
    if (soldierHealth) soldierHealth->SetBaseHealthAmount(amount);
}

void SoldierUnit::SetBaseArmourAmount(float amount) {
    if (!soldierHealth) return;
    soldierHealth->SetBaseArmourAmount(amount);
    soldierHealth->SetInitialHealthAndArmourAmount();
}

void SoldierUnit::SetDamageAmount(float amount) {
    if (soldierAttack) soldierAttack->SetDamageAmount(amount);
}

void SoldierUnit::SetAttackSpeed(float amount) {
    if (!soldierAttack) return;
    soldierAttack->SetAttackSpeed(amount);
    soldierAttack->SetInitialAttackDamageAndSpeedAmount();
}

void SoldierUnit::StopSoldier() { runtime().tweens().Rotate(transform(), {0, 0, 0}, kStopTurnDuration); }

void SoldierUnit::Die() {
    if (playerArmyManager) playerArmyManager->RemoveFromArmy(this);
    StartSequence(DieSequence());
}

engine::Sequence SoldierUnit::DieSequence() {
    co_await engine::Wait(kBodyRemovalDelay);
    runtime().tweens().Kill(gameObject());
    runtime().Destroy(gameObject());
}

}  // namespace game
