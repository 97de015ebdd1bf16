// A melee weapon's blade, on a child object of its holder: shown during a strike, where it looks
// for its target around its own position at the moment of the blow.
//
// A soldier's blade hits the first enemy in spawn order that is within the detection limit, only
// if that one is also closer than the attack range (else it misses, even with another enemy in
// range). A monster's blade hits the first soldier in recruitment order within the detection limit
// if closer than the attack range; a boss's blade hits every soldier within the detection limit
// that is closer than the attack range. When no soldier is within the limit, an enemy's blow goes
// to the King, with no distance test (the King ignores it while any soldier lives). Both tests are
// strict.
#pragma once

#include "engine/core/Component.h"
#include "game/combat/I_Melee.h"

namespace game {

class MeleeWeapon : public engine::ComponentOf<MeleeWeapon>, public I_Melee {
public:
    bool isBossWeapon = false;  // configured
    OwnerType owner = OwnerType::PLAYER;
    float damageAmount = 0;
    float attackRange = 0;
    float enemyDetectionLimit = 0;

    void InitializeWeapon(float damageAmount, float attackRange, float enemyDetectionLimit, OwnerType owner) override;
    void Launch() override;
    void Close() override;

private:
    void Interact();
    void StrikeKing();
};

}  // namespace game
