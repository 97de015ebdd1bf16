/*
 * Shows the battle's end panel and its timed banners. Both outcomes go through ShowEndPanel, and
 * every banner goes through Feedback, which numbers the play and starts a sequence that shows,
 * waits and hides. The number lets an older sequence notice that its banner was started again. The
 * hub pointer arrives with Init, and until then the steps that need the wave manager are skipped.
 */
#include "game/battle/UI_Manager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/CameraShakeEffect.h"
#include "game/battle/GameManager.h"
#include "game/battle/WaveManager.h"
#include "game/flow/Loader.h"

namespace game {

void UI_Manager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(endPanel);
    map.Remap(failedGo);
    map.Remap(victoryGo);
    map.Remap(nextButton);
    map.Remap(checkpointReachedFeedback);
    map.Remap(bossWaveFeedback);
    map.Remap(bossScreenEffect);
    map.Remap(newWaveFeedback);
    map.Remap(cameraShakeEffect);
}

void UI_Manager::OnCreate() {
    if (failedGo) failedGo->SetActive(false);
    if (victoryGo) victoryGo->SetActive(false);
    if (nextButton) nextButton->onClick.Subscribe(this, &UI_Manager::NextButton);
}

void UI_Manager::ShowEndPanel(engine::GameObject* banner, bool victory) {
    // The fight is over: its progress panel gives way to the end panel.
    if (gameManager && gameManager->GetWaveManager()) gameManager->GetWaveManager()->SetWavePanel(false);
    // PauseMenu takes its end panel being active as the end of the battle, so pausing is refused
    // from here on.
    if (endPanel) endPanel->SetActive(true);
    if (banner) banner->SetActive(true);
    runtime().trace().Emit("end_panel_shown", {{"victory", victory}});
}

void UI_Manager::SetVictory() { ShowEndPanel(victoryGo.Get(), true); }
void UI_Manager::SetDefeat() { ShowEndPanel(failedGo.Get(), false); }

void UI_Manager::ShowNewWaveFeedback() { Feedback(newWaveFeedback.Get(), kBannerDuration); }

void UI_Manager::ShowBossWaveFeedback() {
    if (cameraShakeEffect) cameraShakeEffect->ShakeCamera();
    Feedback(bossWaveFeedback.Get(), kBannerDuration);
    Feedback(bossScreenEffect.Get(), kBossScreenEffectDuration);
}

void UI_Manager::ShowCheckpointReachedFeedback() { Feedback(checkpointReachedFeedback.Get(), kBannerDuration); }

void UI_Manager::NextButton() {
    // Only this way out resets the counter; leaving through the pause menu keeps it, so that
    // battle can be continued.
    if (gameManager && gameManager->GetWaveManager()) gameManager->GetWaveManager()->ResetWaveCounter();
    runtime().tweens().KillAll();
    Loader::SetToBattleScene(false);
    Loader::Load(Loader::Scene::LoadingScene);
}

void UI_Manager::Feedback(engine::Animator* animator, float duration) {
    if (!animator) return;
    // A banner's first play finds no entry, which counts as 0, and gets number 1.
    StartSequence(FeedbackSequence(animator, duration, ++plays_[animator]));
}

engine::Sequence UI_Manager::FeedbackSequence(engine::Handle<engine::Animator> animator, float duration, int play) {
    // A banner still playing starts again from its beginning: switched off, its animator restarts.
    engine::GameObject& banner = animator->gameObject();
    // Switching an already active object on would change nothing, hence the switch off first.
    if (banner.ActiveSelf()) banner.SetActive(false);
    banner.SetActive(true);
    animator->SetBool("isPlayed", true);
    co_await engine::Wait(duration);
    // The banner may have been destroyed during the wait, so the handle is read again before
    // anything is touched.
    engine::Animator* a = animator.Get();
    // Asked for at 0 s and again at 1 s, a 3 s banner has plays 1 and 2: play 1 wakes at 3 s,
    // finds 2 and leaves it showing; play 2 hides it at 4 s.
    if (!a || plays_[a] != play) co_return;
    a->SetBool("isPlayed", false);
    a->gameObject().SetActive(false);
}

}  // namespace game
