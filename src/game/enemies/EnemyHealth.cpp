/*
 * Carries a hit from armour to health and on to the death effects. InitHealth keeps the starting
 * amounts, which scale the bars during a fight and which RefreshHealth puts back for another life,
 * so it has to run before either. DecreaseHealth is the way in for damage; ControlHealth below it
 * touches health alone and decides the death.
 */
#include "game/enemies/EnemyHealth.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/FightReport.h"

namespace game {

void EnemyHealth::RemapReferences(const engine::CloneMap& map) {
    map.Remap(healthBar);
    map.Remap(armourBar);
    for (auto& m : skinnedMeshRenderer) map.Remap(m);
    map.Remap(bloodParticle);
    map.Remap(hitFlash);
}

// Call it before the first hit: health and armour hold their configured values only until damage
// lowers them, and what is read here becomes the full amount.
void EnemyHealth::InitHealth() {
    baseHealth = health;
    baseArmour = armour;
    if (healthBar) healthBar->SetHealthBar(health, health);
    if (armourBar) {
        if (armour != 0) armourBar->SetHealthBar(armour, armour);
        else armourBar->DisableHealthBar();
    }
}

void EnemyHealth::RefreshHealth() {
    isDead = false;
    health = baseHealth;
    armour = baseArmour;
    if (healthBar) {
        healthBar->EnableHealthBarInstantly();
        healthBar->SetHealthBar(health, health);
    }
    if (armourBar) {
        armourBar->EnableHealthBarInstantly();
        armourBar->SetHealthBar(armour, armour);
        if (armour == 0) armourBar->DisableHealthBar();
    }
    if (!isBoss) SetMaterial(initialMaterial);
}

void EnemyHealth::DecreaseHealth(float damage, DeathType deathType) {
    FightReport::Blow::Hit(damage);
    if (hitFlash) hitFlash->Flash();
    if (armour > 0) {
        armour -= damage;
        if (armourBar) armourBar->DecreaseHealth(damage, baseArmour);
        // Negative armour is the part of the hit it could not hold. Armour 5 hit for 8 goes to -3,
        // so 3 reaches health and armour is set back to 0.
        if (armour < 0) {
            ControlHealth(-armour, deathType);
            armour = 0;
        }
    } else {
        ControlHealth(damage, deathType);
    }
    if (!isBoss && bloodParticle) bloodParticle->Play();
    RotateHealthBar();
}

void EnemyHealth::ControlHealth(float damage, DeathType deathType) {
    if (health > 0) health -= damage;
    if (healthBar) healthBar->DecreaseHealth(damage, baseHealth);
    if (!isDead && health <= 0) {
        // Stored before OnDead is raised, because the enemy's death trace reads it from here.
        this->deathType = deathType;
        SetDeathType(deathType);
        FightReport::Blow::Kill();
        OnDead.Raise();
        isDead = true;
    }
}

void EnemyHealth::SetDeathType(DeathType deathType) {
    if (isBoss) return;
    switch (deathType) {
        case DeathType::BURN:
            SetMaterial(burnedMaterial);
            Bounce();
            break;
        case DeathType::BOUNCE:
            Bounce();
            break;
        case DeathType::DEFAULT:
        case DeathType::BLOODSPLASH:
            break;
    }
}

void EnemyHealth::SetMaterial(engine::Color material) {
    for (auto& m : skinnedMeshRenderer)
        if (m) m->tint = material;
}

void EnemyHealth::Bounce() {
    // Range leaves out its upper end, so the offset is 1 or 2. Added to both x and z, it throws
    // the body diagonally: from x 4, z 10 an offset of 2 lands it at x 6, z 12, on the ground at y
    // 0.
    const float a = static_cast<float>(runtime().random().Range(1, 3));
    const engine::Vec3 p = transform().Position();
    runtime().tweens().Jump(transform(), {p.x + a, 0, p.z + a}, kBounceHeight, 1, kBounceDuration);
}

void EnemyHealth::RotateHealthBar() {
    if (healthBar) healthBar->RotateHealthBar();
    if (armourBar) armourBar->RotateHealthBar();
}

}  // namespace game
