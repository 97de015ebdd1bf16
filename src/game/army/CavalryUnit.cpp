/*
 * Turns player taps and army phase changes into orders for a horse and its rider. A tap toggles
 * between riding out and riding home, and each direction has its own repeating timer: starting one
 * cancels the other, so outward steps and the homecoming check do not compete. The shared steps
 * call hooks that the mounted kinds fill in, and Movement() supplies the part that does the
 * riding. Without one, taps are ignored and the marker stays hidden. Die cancels both timers and
 * ends the army subscriptions.
 */
#include "game/army/CavalryUnit.h"

#include "engine/core/Runtime.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

CavalryUnit::CavalryUnit() {
    BindMethod("ControlStartAttacking", &CavalryUnit::StartTick);
    BindMethod("ControlStopAttacking", &CavalryUnit::ControlStopAttacking);
}

// Timers are started by method name, so the clone binds both names for itself. The tap frame and
// the three order flags are not copied: a clone begins as a horse that is at home with no order
// running.
CavalryUnit::CavalryUnit(const CavalryUnit& o)
    : ComponentOf(o), cavalryAnimation(o.cavalryAnimation), riderAnimation(o.riderAnimation), tapMarker(o.tapMarker) {
    BindMethod("ControlStartAttacking", &CavalryUnit::StartTick);
    BindMethod("ControlStopAttacking", &CavalryUnit::ControlStopAttacking);
}

void CavalryUnit::RemapReferences(const engine::CloneMap& map) {
    SoldierUnit::RemapReferences(map);
    map.Remap(cavalryAnimation);
    map.Remap(riderAnimation);
    map.Remap(tapMarker);
}

void CavalryUnit::OnFirstFrame() {
    // InitAgent comes first so that home is known before the attack tick or an army event can use
    // it.
    if (CavalryMovement* m = Movement()) m->InitAgent(GetPosition());
    PrepareFirstFrame();
    SoldierUnit::OnFirstFrame();  // the attack tick
    if (playerArmyManager) {
        playerArmyManager->OnCavalryComeBack.Subscribe(this, &CavalryUnit::PlayerArmyManager_OnCavalryComeBack);
        playerArmyManager->OnCavalryCanMove.Subscribe(this, &CavalryUnit::PlayerArmyManager_OnCavalryCanMove);
    }
    ShowMarker();
}

void CavalryUnit::SetPlayerArmyManager(PlayerArmyManager* manager) {
    playerArmyManager = manager;  // horses strike no victory pose
    if (soldierSound) soldierSound->Init(manager ? manager->GetGameManager() : nullptr);
}

void CavalryUnit::OnTap() {
    CavalryMovement* m = Movement();
    if (!m || !m->CanMove() || IsDying()) return;
    const std::int64_t frame = runtime().time().frame;
    if (frame == lastTapFrame_) return;
    lastTapFrame_ = frame;
    // IsLeaving is cleared as soon as the horse is called back, not when it arrives, so a tap
    // during the ride home falls through and sends it out again.
    if (m->IsLeaving()) {
        CallBack();
        ReturnHome();
        m->SetIsLeaving(false);
        return;
    }
    BeforeSendOut();
    CrossRanks();
    leavingRanks_ = true;
    GameManager* hub = playerArmyManager ? playerArmyManager->GetGameManager() : nullptr;
    if (TutorialManager* tutorial = hub ? hub->GetTutorialManager() : nullptr) tutorial->ShowHorseFinger(false, {});
    MovingBoth();
    if (soldierSound) soldierSound->PlayMovingSound();
    // A horse at rest is within kHomeDistance already; a homecoming check left running would stop
    // the ride it has just begun.
    CancelInvoke("ControlStopAttacking");
    homing_ = false;
    InvokeRepeating("ControlStartAttacking", kOrderTickInterval, kOrderTickInterval);
    m->SetIsLeaving(true);
    away_ = true;
    TraceOrder("cavalry_sent");
}

void CavalryUnit::ReturnHome() {
    CrossRanks();
    leavingRanks_ = false;
    CancelInvoke("ControlStartAttacking");
    InvokeRepeating("ControlStopAttacking", kOrderTickInterval, kOrderTickInterval);
    homing_ = true;
}

void CavalryUnit::CrossRanks() {
    CavalryMovement* m = Movement();
    const SoldierCreator* ranks = playerArmyManager ? playerArmyManager->soldierCreator.Get() : nullptr;
    if (!m || !m->agent || !ranks) return;
    const SoldierCreator::Ground ground = ranks->RanksGround();
    m->agent->SetCrowd(ground.centre, ground.radius);
}

// Runs after each outward step. Once the horse is off the ranks' ground, the radius goes to zero
// and leavingRanks_ turns false, so later ticks return at once.
void CavalryUnit::LeaveRanksBehind() {
    CavalryMovement* m = Movement();
    if (!leavingRanks_ || !m || !m->agent || m->agent->InCrowd(GetPosition())) return;
    m->agent->SetCrowd({}, 0);
    leavingRanks_ = false;
}

void CavalryUnit::ControlStopAttacking() {
    CavalryMovement* m = Movement();
    if (!m) return;
    // At the default speed of 6 a 0.05 s tick covers 0.3 units, just this threshold. At 0.25 units
    // the horse counts as home; at 0.4 the next tick looks again.
    if (engine::Vec3::Distance(GetPosition(), m->GetInitialPosition()) > kHomeDistance) return;
    ArrivedHome();
    ResetBoth();
    if (soldierSound) soldierSound->StopMovingSound();
    CancelInvoke("ControlStopAttacking");
    homing_ = false;
    // Only a horse that was out comes home (the puzzle's return calls back every horse).
    if (away_) TraceOrder("cavalry_home");
    away_ = false;
}

void CavalryUnit::PlayerArmyManager_OnCavalryCanMove() {
    // Just the kind's arrival steps run here; the timer, homing_ and away_ stay as they are for
    // the check to clear, which also writes the trace.
    if (homing_ && !IsDying()) ArrivedHome();  // the homecoming check sees it there
    if (CavalryMovement* m = Movement()) m->SetCanMove(true);
    ShowMarker();
}

void CavalryUnit::PlayerArmyManager_OnCavalryComeBack() {
    // The kinds' ComeBack withdraws CanMove, which ShowMarker reads, so the marker is updated
    // afterwards.
    ComeBack();
    ShowMarker();
}

void CavalryUnit::StopSoldier() {
    SoldierUnit::StopSoldier();
    if (soldierSound) soldierSound->StopMovingSound();
}

void CavalryUnit::Die() {
    if (IsDying()) return;
    if (soldierSound) soldierSound->PlayDeathSound();
    if (CavalryMovement* m = Movement()) m->StopAgent();
    CancelInvoke("ControlStartAttacking");
    CancelInvoke("ControlStopAttacking");
    homing_ = false;
    Unsubscribe();
    SoldierUnit::Die();  // death animations, the attack tick stops, out of the army, body removed later
    // IsDying is part of the marker's test, so this follows the base Die.
    ShowMarker();
}

void CavalryUnit::Unsubscribe() {
    if (!playerArmyManager) return;
    playerArmyManager->OnCavalryComeBack.Unsubscribe(this, &CavalryUnit::PlayerArmyManager_OnCavalryComeBack);
    playerArmyManager->OnCavalryCanMove.Unsubscribe(this, &CavalryUnit::PlayerArmyManager_OnCavalryCanMove);
}

void CavalryUnit::ShowMarker() {
    if (!tapMarker) return;
    CavalryMovement* m = Movement();
    tapMarker->SetActive(m && m->CanMove() && !IsDying());
}

I_Enemy* CavalryUnit::EnemyInAwareness() const {
    EnemyManager* enemies = Enemies();
    if (!enemies || !soldierAttack) return nullptr;
    const engine::Vec3 own = GetPosition();
    const float awareness = soldierAttack->enemyAwarenessDistance;
    return enemies->IsEnemyExistInDistance(own, awareness) ? enemies->GetClosestEnemyInDistance(own, awareness) : nullptr;
}

void CavalryUnit::ResetBoth() {
    if (cavalryAnimation) cavalryAnimation->ResetAllAnimations();
    if (riderAnimation) riderAnimation->ResetAllAnimations();
}

void CavalryUnit::MovingBoth() {
    if (cavalryAnimation) cavalryAnimation->PlayMovingAnimation();
    if (riderAnimation) riderAnimation->PlayMovingAnimation();
}

void CavalryUnit::DeathBoth() {
    if (cavalryAnimation) cavalryAnimation->PlayDeathAnimation();
    if (riderAnimation) riderAnimation->PlayDeathAnimation();
}

void CavalryUnit::RiderLookAt(engine::Vec3 point, float duration) {
    CavalryMovement* m = Movement();
    if (engine::GameObject* rider = m ? m->GetRiderGo() : nullptr) runtime().tweens().LookAt(rider->transform(), point, duration);
}

void CavalryUnit::SoldierAttack_OnWeaponSet(float damage, float range, float speed) {
    SetWeapon(damage, range);
    if (cavalryAnimation) cavalryAnimation->SetSpeedOfAttackAnimation(speed);
    if (riderAnimation) riderAnimation->SetSpeedOfAttackAnimation(speed);
}

void CavalryUnit::TraceOrder(const char* ev) {
    engine::Trace& trace = runtime().trace();
    // The check keeps the type name from being built when tracing is off.
    if (trace.Enabled()) trace.Emit(ev, {{"soldierType", std::string(engine::EnumName(soldierType))}});
}

}  // namespace game
