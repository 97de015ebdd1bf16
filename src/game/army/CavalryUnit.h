// What the two horse units share, on top of every soldier's parts: a horse animator and a rider
// animator driven together, the player's tap that sends the horse out or calls it back, the two
// phase changes of the army (taps accepted from the start of a fight; every horse rides home and
// taps are refused when the puzzle returns), the homecoming check and dying.
//
// Taps: ignored while taps are not accepted, once the horse is dying, and for any tap after the
// first in the same frame (so a double tap cannot send a horse out and call it back at once).
// While taps are accepted the optional tap marker under the horse is shown.
//
// Timers: "ControlStartAttacking" (the kind's outward behaviour) and "ControlStopAttacking" (the
// homecoming check), every 0.05 s from 0.05 s after they are started.
//
// Ranks: a horse rides through its army's ranks, which stand too close for it to pass between
// them, to leave its place and to take it again. Sent out, its agent is given the ground the ranks
// stand on as its crowd (SoldierCreator::RanksGround) until it has ridden off that ground; heading
// home, from the call until it is home. What stands there (a monster fighting the front row too)
// does not hold it back then; out in the field it keeps clear of standing soldiers and monsters as
// before. A horse still on its way
// home when the next fight's taps open (the panel down) is brought home then, as the fight's end
// brings a melee horse home (its arrival steps: the last stretch is a 0.5 s glide), so it is at its
// place before a tap can send it out again.
//
// A horse sent out ends the tutorial's horse lesson.
//
// Trace: "cavalry_sent" when a tap sends the horse out, "cavalry_home" when it is back at home;
// both with "soldierType".
#pragma once

#include "engine/core/Handle.h"
#include "game/army/CavalryMovement.h"
#include "game/army/I_Cavalry.h"
#include "game/army/SoldierAnimation.h"
#include "game/army/SoldierUnit.h"

namespace game {

class I_Enemy;

class CavalryUnit : public engine::ComponentOf<CavalryUnit, SoldierUnit>, public I_Cavalry {
public:
    static constexpr float kOrderTickInterval = 0.05f;
    static constexpr float kHomeDistance = 0.3f;

    CavalryUnit();
    CavalryUnit(const CavalryUnit& o);

    engine::Handle<SoldierAnimation> cavalryAnimation;  // configured
    engine::Handle<SoldierAnimation> riderAnimation;    // configured
    engine::Handle<engine::GameObject> tapMarker;       // configured; may be empty

    void OnFirstFrame() override;
    void OnTap() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetPlayerArmyManager(PlayerArmyManager* manager) override;
    void StopSoldier() override;
    void Die() override;

    virtual CavalryMovement* Movement() const { return nullptr; }

protected:
    // The kind's parts of the orders.
    virtual void ControlStartAttacking() {}
    virtual void PrepareFirstFrame() {}
    virtual void CallBack() {}      // a tap while out: head home
    virtual void BeforeSendOut() {}  // a tap while home or returning, before the shared steps
    virtual void ArrivedHome() {}  // the homecoming check found the horse home
    virtual void ComeBack() {}      // the puzzle phase returns

    // Both animators.
    void ResetBoth();
    void MovingBoth();
    void DeathBoth();
    void RiderLookAt(engine::Vec3 point, float duration);
    // The closest enemy within the soldier's awareness, or null (none near, or no fight to read).
    I_Enemy* EnemyInAwareness() const;
    void PlayDeathAnimations() override { DeathBoth(); }
    void ResetAnimations() override { ResetBoth(); }
    void SoldierAttack_OnWeaponSet(float damage, float range, float speed) override;
    virtual void SetWeapon(float /*damage*/, float /*range*/) {}

    void ReturnHome();        // stop the outward timer, start the homecoming check; through the ranks
    void CrossRanks();        // the ranks' ground as the agent's crowd
    void LeaveRanksBehind();  // no crowd once off the ranks' ground on the way out
    void TraceOrder(const char* ev);
    void ShowMarker();

private:
    void StartTick() {
        ControlStartAttacking();
        LeaveRanksBehind();
    }
    void ControlStopAttacking();
    void PlayerArmyManager_OnCavalryCanMove();
    void PlayerArmyManager_OnCavalryComeBack();
    void Unsubscribe();

    std::int64_t lastTapFrame_ = -1;
    bool away_ = false;          // sent out since it was last home
    bool homing_ = false;        // on its way home: the homecoming check runs
    bool leavingRanks_ = false;  // sent out and still on the ranks' ground
};

}  // namespace game
