/*
 * Shows a health fraction as a main fill that jumps to its new value and an effect fill that
 * follows by tween. DecreaseHealth and IncreaseHealth move the main fill and hand the rest to
 * SetBarEffect. Two sets of tweens run side by side: the effect tween belongs to this component
 * and the fade to the bar, so stopping one leaves the other running. EnableHealthBar restarts the
 * timed display, which SetStatus ends with the fade.
 */
#include "game/combat/HealthBar.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quat.h"
#include "engine/scene/CloneMap.h"

namespace game {

void HealthBar::RemapReferences(const engine::CloneMap& map) { map.Remap(bar); }

float HealthBar::Fill() const { return bar ? bar->fillAmount : 0; }

bool HealthBar::IsShown() const { return gameObject().ActiveSelf(); }

void HealthBar::SetHealthBar(float amount, float totalHealth) {
    if (!bar) return;
    // A total of 0 gives an empty bar instead of a division by zero.
    bar->SetFillAmount(totalHealth != 0 ? amount / totalHealth : 0);
    bar->SetEffectAmount(bar->fillAmount);  // the next change trails from here
}

void HealthBar::DecreaseHealth(float amount, float totalHealth) {
    if (!bar) return;
    // Losing 30 of 100 at a fill of 0.8 leaves 0.5, and the effect fill then trails down to it.
    bar->SetFillAmount(bar->fillAmount - (totalHealth != 0 ? amount / totalHealth : 0));
    if (bar->fillAmount <= 0) effectDuration = kSettledEffectDuration;
    SetBarEffect(bar->fillAmount, effectDuration);
}

void HealthBar::IncreaseHealth(float amount, float totalHealth) {
    if (!bar) return;
    // Capped at full: 0.9 plus a gain of 30 out of 100 gives 1, not 1.2.
    bar->SetFillAmount(std::min(1.0f, bar->fillAmount + (totalHealth != 0 ? amount / totalHealth : 0)));
    if (bar->fillAmount >= 1) effectDuration = kSettledEffectDuration;
    SetBarEffect(bar->fillAmount, effectDuration);
}

void HealthBar::SetBarEffect(float newAmount, float duration) {
    if (!bar) return;
    bar->effectVisible = true;
    runtime().tweens().Kill(*this);
    engine::Handle<engine::BillboardBar> target = bar;
    // Starts from wherever the effect fill stands, so a hit during a running trail goes on without
    // a jump: stopped at 0.6, it moves from 0.6 to the new fill.
    const float from = bar->effectAmount;
    runtime()
        .tweens()
        .Float(*this, from, newAmount, duration,
               [target](float v) {
                   if (target) target->SetEffectAmount(v);
               })
        .OnComplete([this, target, newAmount] {
            if (target) target->effectVisible = false;
            if (newAmount == 0) DisableHealthBar();
        });
}

void HealthBar::EnableHealthBar() {
    if (statusCor) StopSequence(statusCor);
    statusCor = 0;
    if (bar) {
        // A fade still running from an earlier display would keep lowering the opacity and then
        // deactivate the object.
        runtime().tweens().Kill(*bar);
        bar->alpha = 1;
    }
    gameObject().SetActive(true);
    statusCor = StartSequence(SetStatus());
}

engine::Sequence HealthBar::SetStatus() {
    co_await engine::Wait(enableDuration);
    // The wait is over, so there is no sequence left to stop; from here EnableHealthBar interrupts
    // the fade by killing the bar's tween.
    statusCor = 0;
    if (!bar) co_return;
    engine::Handle<engine::BillboardBar> target = bar;
    engine::Handle<engine::GameObject> self(gameObject());
    runtime()
        .tweens()
        .Float(*bar, bar->alpha, 0.0f, kFadeDuration,
               [target](float a) {
                   if (target) target->alpha = a;
               })
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

void HealthBar::EnableHealthBarInstantly() { gameObject().SetActive(true); }

void HealthBar::DisableHealthBar() { gameObject().SetActive(false); }

void HealthBar::RotateHealthBar() {
    engine::Camera* camera = engine::Camera::Main(runtime());
    if (!camera) return;
    // Points from the camera to the bar, so the bar's forward axis faces away from the viewer.
    engine::Vec3 look = transform().Position() - camera->transform().Position();
    if (look.Length() > 1e-5f) transform().SetRotation(engine::Quat::LookRotation(look));
}

}  // namespace game
