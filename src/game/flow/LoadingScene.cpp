/*
 * Runs two timelines side by side from the first frame. One is a tween that fills the bar and
 * refreshes the percentage text on each update; the other is LoadSceneAsync, which reads Loader's
 * battle flag, waits and requests the scene. They meet only when the load is already done on
 * request.
 */
#include "game/flow/LoadingScene.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/Loader.h"

namespace game {

std::string LoadingScene::PercentText(float value) {
    // Whole number, halves away from zero, as fixed-point formatting with no decimals gives.
    float percent = value * 100.0f;
    // A bar at 0.125 gives 12.5, which rounds to "13%".
    long whole = std::lround(percent);
    return std::to_string(whole) + "%";
}

void LoadingScene::ShowProgress() {
    if (progressBar && progressText) progressText->text = PercentText(progressBar->value());
}

void LoadingScene::OnFirstFrame() {
    auto& tweens = runtime().tweens();
    if (progressBar) {
        // The tween's callbacks run later, so each tests this handle before it touches the
        // component.
        engine::Handle<LoadingScene> self(this);
        tweens.Float(*this, progressBar->value(), 1.0f, kFillDuration, [self](float v) {
                  if (self && self->progressBar) self->progressBar->SetValue(v);
              })
            .OnUpdate([self] {
                if (self) self->ShowProgress();
            })
            .OnComplete([self] {
                if (self && self->loadingImg) self->loadingImg->SetActive(true);
            });
    }
    StartSequence(LoadSceneAsync());
}

engine::Sequence LoadingScene::LoadSceneAsync() {
    const bool toBattle = Loader::ToBattleScene();
    const char* destination = Loader::Name(toBattle ? Loader::Scene::GameScene : Loader::Scene::MainMenu);
    co_await engine::Wait(toBattle ? kWaitBeforeBattle : kWaitBeforeMenu);
    load_ = runtime().scenes().LoadSceneAsync(destination);
    // A load that is done straight away skips the animation: the tweens are killed first, so that
    // none of them overwrites the full bar and "100%" set here.
    if (load_->isDone) {
        runtime().tweens().KillAll();
        if (progressBar) progressBar->SetValue(1.0f);
        if (progressText) progressText->text = "100%";
    }
    // The lambda holds its own shared pointer, so the load object outlives any change to load_.
    auto loaded = [load = load_] { return load->isDone; };
    co_await engine::Until(loaded);
}

void LoadingScene::RemapReferences(const engine::CloneMap& map) {
    map.Remap(progressBar);
    map.Remap(loadingImg);
    map.Remap(progressText);
}

}  // namespace game
