// The loading screen: its layout, and the LoadingScene component wired to the bar, the text and
// the image shown when the bar is full; with it the objects that live for the whole run (sound,
// vibration, the notice that progress cannot be saved).
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/LoadingScene.h"
#include "scenes/AudioManagerBuilder.h"
#include "scenes/SaveNoticeBuilder.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void BuildLoadingScene(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    BuildLayout(scene, assets, errors);
    auto& loading = scene.CreateObject("LoadingScene").AddComponent<game::LoadingScene>();
    loading.progressBar = RequireComponent<engine::Slider>(scene, assets, "Canvas/ProgressBar", errors, "slider");
    loading.progressText = RequireComponent<engine::Text>(scene, assets, "Canvas/ProgressText", errors, "text");
    loading.loadingImg = Require(scene, assets, "Canvas/LoadingImg", errors);
    BuildAudioAndHaptics(scene, assets, errors);
    BuildSaveNotice(scene, assets, errors);
}

}  // namespace scenes
