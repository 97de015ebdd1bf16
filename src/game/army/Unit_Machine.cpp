/*
 * Drives the machine's and the crew's animators together and passes the attack's figures to the
 * weapon. The base class's tick starts the attack animations; the projectile is created only when
 * the attack event arrives.
 */
#include "game/army/Unit_Machine.h"

#include "engine/scene/CloneMap.h"

namespace game {

// The base call covers the shared components; without it their handles would be left out of the
// remapping.
void Unit_Machine::RemapReferences(const engine::CloneMap& map) {
    SoldierUnit::RemapReferences(map);
    map.Remap(machineAnimation);
    for (auto& a : soldierAnimations) map.Remap(a);
    map.Remap(weapon);
}

// Visits the machine first, then the crew, skipping empty handles, so a catapult may lack either.
template <class F>
void Unit_Machine::ForEachAnimation(F f) {
    if (machineAnimation) f(*machineAnimation);
    for (auto& a : soldierAnimations)
        if (a) f(*a);
}

void Unit_Machine::PlayAttackAnimations() {
    ForEachAnimation([](SoldierAnimation& a) { a.PlayAttackAnimation(); });
}

void Unit_Machine::ResetAnimations() {
    ForEachAnimation([](SoldierAnimation& a) { a.ResetAllAnimations(); });
}

void Unit_Machine::PlayDeathAnimations() {
    ForEachAnimation([](SoldierAnimation& a) { a.PlayDeathAnimation(); });
}

void Unit_Machine::PlayVictoryAnimation() {
    for (auto& a : soldierAnimations)
        if (a) a->PlayVictoryAnimation();
}

void Unit_Machine::SoldierAttack_OnAttacked() {
    // No enemy is looked up at this point: from z = 4 the shot goes to z = 19 even if the target
    // has since moved or died.
    if (weapon) weapon->CreateProjectile(GetPosition() + engine::Vec3{0, 0, kShotDistance});
    AfterAttack();
}

void Unit_Machine::SoldierAttack_OnWeaponSet(float damage, float range, float /*speed*/) {
    if (weapon) {
        weapon->SetDamageAmount(damage);
        weapon->SetHitRange(range);
    }
    ForEachAnimation([](SoldierAnimation& a) { a.SetSpeedOfAttackAnimation(1); });
}

}  // namespace game
