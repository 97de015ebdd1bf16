// The loading screen: a progress bar that fills over a fixed 7.5 s while the next scene (the main
// menu, or the battle when Loader says so) is loaded in the background after a short wait. The
// bar is a fixed-time animation; the next scene usually replaces the screen long before it is full.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingScene : public engine::ComponentOf<LoadingScene> {
public:
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::GameObject> loadingImg;  // shown when the bar is full
    engine::Handle<engine::Text> progressText;

    static constexpr float kFillDuration = 7.5f;
    static constexpr float kWaitBeforeMenu = 1.5f;
    static constexpr float kWaitBeforeBattle = 2.5f;

    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The bar's value as the percentage text: the value times 100 as a whole number, then "%".
    static std::string PercentText(float value);

private:
    engine::Sequence LoadSceneAsync();
    void ShowProgress();
    std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace game
