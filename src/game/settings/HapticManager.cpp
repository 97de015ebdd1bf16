/*
 * Keeps one surviving instance and checks the player's option at each request before passing it to
 * the haptics device.
 */
#include "game/settings/HapticManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/settings/OptionsManager.h"

namespace game {

HapticManager* HapticManager::Instance = nullptr;

void HapticManager::OnCreate() {
    if (Instance && Instance != this) {
        runtime().Destroy(gameObject());
        return;
    }
    Instance = this;
    runtime().SurviveLoads(gameObject());
}

void HapticManager::OnFirstFrame() {
    // Only the surviving instance sets up the device; a duplicate that still reached its first
    // frame would do nothing here.
    if (Instance == this) runtime().haptics().Init();
}

void HapticManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the survivor.
    if (Instance == this) Instance = nullptr;
}

bool HapticManager::IsAllowed() { return !OptionsManager::Instance || OptionsManager::Instance->IsHapticEnabled(); }

void HapticManager::VibratePop() {
    if (IsAllowed()) runtime().haptics().Vibrate(kPopMilliseconds);
}

void HapticManager::VibratePeek() {
    if (IsAllowed()) runtime().haptics().Vibrate(kPeekMilliseconds);
}

void HapticManager::Vibrate3Times() {
    if (IsAllowed()) runtime().haptics().VibratePattern(engine::HapticsDevice::ThreePulses());
}

}  // namespace game
