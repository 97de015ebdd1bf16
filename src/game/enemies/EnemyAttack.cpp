/*
 * Makes an enemy's attack methods callable by name, on new and copied components alike.
 */
#include "game/enemies/EnemyAttack.h"

namespace game {

EnemyAttack::EnemyAttack() { BindEvents(); }

EnemyAttack::EnemyAttack(const EnemyAttack& o)
    : ComponentOf(o), damageAmount(o.damageAmount), attackRange(o.attackRange), attackSpeed(o.attackSpeed) {
    // The bindings are made anew with this object's own methods.
    BindEvents();
}

void EnemyAttack::BindEvents() {
    BindMethod("Attack", &EnemyAttack::Attack);
    BindMethod("StopAttack", &EnemyAttack::StopAttack);
}

}  // namespace game
