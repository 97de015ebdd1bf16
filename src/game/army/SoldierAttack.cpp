/*
 * Binds the animation events' names to this object's methods, in both constructors.
 */
#include "game/army/SoldierAttack.h"

namespace game {

SoldierAttack::SoldierAttack() { BindEvents(); }

// The three events are not copied, so the new unit starts without the original's listeners.
SoldierAttack::SoldierAttack(const SoldierAttack& o)
    : ComponentOf(o), damageAmount(o.damageAmount), attackRange(o.attackRange), attackSpeed(o.attackSpeed),
      enemyAwarenessDistance(o.enemyAwarenessDistance) {
    BindEvents();
}

void SoldierAttack::BindEvents() {
    BindMethod("Attack", &SoldierAttack::Attack);
    BindMethod("StopAttackk", &SoldierAttack::StopAttackk);
    BindMethod("Test", &SoldierAttack::Test);
}

}  // namespace game
