// A straight projectile (arrows, bolts, magic): it flies to its target point at `moveSpeed`,
// checks every 0.01 s for an enemy within reach and hurts the first one it meets. A permanent
// arrow is sent level, 0.75 above the ground, up to 50 units along its line of aim, and keeps
// hitting what it passes (with the BOUNCE death). An arrow goes back to its pool exactly once per
// flight: at a hit (not a permanent one), at the end of its flight or at the end of its life,
// whichever comes first.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/combat/I_Projectile.h"

namespace game {

class Arrow : public engine::ComponentOf<Arrow>, public I_Projectile {
public:
    static constexpr float kCheckInterval = 0.01f;
    static constexpr float kReach = 1.0f;
    static constexpr float kPermanentHitRadius = 2.0f;
    static constexpr float kPermanentHeight = 0.75f;
    static constexpr float kPermanentDistance = 50.0f;

    Arrow();
    Arrow(const Arrow& o);

    float moveSpeed = 30;                                   // configured
    std::vector<engine::Handle<engine::GameObject>> trails;  // configured
    bool isPermanent = false;
    bool isInit = false;
    bool isLaunched = false;
    float damageAmount = 0;
    float lifeDuration = 0;
    engine::Vec3 targetPosition{};
    LongRangeWeaponType type = LongRangeWeaponType::Arrow01;

    void InitializeProjectile(float damageAmount, float lifeDuration, engine::Vec3 targetPosition,
                              engine::Vec3 sourcePosition, LongRangeWeaponType type, int trailIndex,
                              bool isPermanent) override;
    void Launch() override;
    bool IsInFlight() const { return inFlight_; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void MoveFunc();
    void Interact();
    void LifeEnded();
    void ReturnToPool();

    bool inFlight_ = false;  // spawned and not yet returned
};

}  // namespace game
