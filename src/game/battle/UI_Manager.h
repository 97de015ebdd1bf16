// The battle's banners and end panel. The end panel opens on victory or defeat with its banner,
// and its one button (the same on both) resets the wave keys, kills every tween and leaves for the
// main menu through the loading screen. The fight's short banners (new wave, boss wave with its
// screen effect and camera shake, checkpoint reached) each play for a set time: shown with their
// animator's "isPlayed" true, then "isPlayed" false and hidden. Several banners may play at once;
// a banner asked for again while it plays starts its time again (the earlier play does not hide it).
#pragma once

#include <map>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Button.h"

namespace game {

class CameraShakeEffect;
class GameManager;

class UI_Manager : public engine::ComponentOf<UI_Manager> {
public:
    static constexpr float kBannerDuration = 3.0f;
    static constexpr float kBossScreenEffectDuration = 2.1f;

    engine::Handle<engine::GameObject> endPanel;  // configured hidden
    engine::Handle<engine::GameObject> failedGo;
    engine::Handle<engine::GameObject> victoryGo;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::Animator> checkpointReachedFeedback;
    engine::Handle<engine::Animator> bossWaveFeedback;
    engine::Handle<engine::Animator> bossScreenEffect;
    engine::Handle<engine::Animator> newWaveFeedback;
    engine::Handle<CameraShakeEffect> cameraShakeEffect;
    GameManager* gameManager = nullptr;

    void OnCreate() override;
    void Init(GameManager* manager) { gameManager = manager; }

    // The end panel with its banner (the wave panel is hidden); "end_panel_shown" goes to the trace.
    void SetVictory();
    void SetDefeat();
    void ShowNewWaveFeedback();
    void ShowBossWaveFeedback();
    void ShowCheckpointReachedFeedback();
    // The end panel's button.
    void NextButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowEndPanel(engine::GameObject* banner, bool victory);
    void Feedback(engine::Animator* animator, float duration);
    engine::Sequence FeedbackSequence(engine::Handle<engine::Animator> animator, float duration, int play);
    std::map<const engine::Animator*, int> plays_;  // the latest play of each banner
};

}  // namespace game
