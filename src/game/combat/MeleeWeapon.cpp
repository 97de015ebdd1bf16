/*
 * A strike is one call of Launch, which shows the blade and at once measures distances from the
 * ground below it, then takes health from whoever is in reach. The side and the boss flag choose
 * between three ways to pick targets, and an enemy's blow that finds no soldier falls through to
 * the King. The stats must be in place before Launch, since the hit test reads them then.
 */
#include "game/combat/MeleeWeapon.h"

#include <vector>

#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyManager.h"

namespace game {

void MeleeWeapon::InitializeWeapon(float damage, float range, float detectionLimit, OwnerType side) {
    damageAmount = damage;
    attackRange = range;
    enemyDetectionLimit = detectionLimit;
    owner = side;
}

void MeleeWeapon::Launch() {
    gameObject().SetActive(true);
    Interact();
}

void MeleeWeapon::Close() { gameObject().SetActive(false); }

void MeleeWeapon::Interact() {
    GameManager* hub = GameManager::Instance;
    if (!hub) return;
    const FightReport::Blow blow = FightReport::Strike(hub->TracedFightReport(), gameObject());
    const engine::Vec3 p = StrikePoint();
    if (owner == OwnerType::PLAYER) {
        EnemyManager* enemies = hub->GetEnemyManager();
        I_Enemy* enemy = enemies ? enemies->GetClosestEnemyInDistance(p, enemyDetectionLimit) : nullptr;
        // With a limit of 3 and a reach of 2.5, a first enemy at 2.8 is picked and missed, even if
        // a second one stands at 1.
        if (enemy && engine::Vec3::Distance(p, enemy->GetPosition()) < attackRange)
            enemy->DecreaseHealth(damageAmount, DeathType::DEFAULT);
        return;
    }
    PlayerArmyManager* army = hub->GetPlayerArmyManager();
    if (!army) return;
    if (!isBossWeapon) {
        if (I_Soldier* soldier = army->GetClosestSoldier(p, enemyDetectionLimit)) {
            if (engine::Vec3::Distance(p, soldier->GetPosition()) < attackRange)
                soldier->DecreaseCurrentHealth(damageAmount);
            // Leaves even after a miss: a soldier within the limit keeps this blow from the King.
            return;
        }
        StrikeKing();
        return;
    }
    // A list of its own, so the loop below doesn't depend on the army's list staying unchanged
    // while soldiers are hit.
    const std::vector<I_Soldier*> soldiers = army->GetSoldiersInDistance(p, enemyDetectionLimit);
    if (soldiers.empty()) {
        StrikeKing();
        return;
    }
    for (I_Soldier* soldier : soldiers)
        if (engine::Vec3::Distance(p, soldier->GetPosition()) < attackRange) soldier->DecreaseCurrentHealth(damageAmount);
}

engine::Vec3 MeleeWeapon::StrikePoint() const {
    const engine::Vec3 blade = transform().Position();
    // A blade at (1, 2.3, 4) strikes from (1, 0, 4), so its height adds nothing to the distance.
    return {blade.x, kGroundHeight, blade.z};
}

void MeleeWeapon::StrikeKing() {
    GameManager* hub = GameManager::Instance;
    PlayerArmyManager* army = hub ? hub->GetPlayerArmyManager() : nullptr;
    if (King* king = army ? army->GetKing() : nullptr) king->DecreaseHealth(damageAmount);
}

}  // namespace game
