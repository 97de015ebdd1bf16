/*
 * Builds the battle's interface from one layout document and hands its parts to two components on
 * the managers object. The UI_Manager is added first, then the layout is built, and only if that
 * succeeds are the wave view, the four animated banners and the end panel looked up and wired. The
 * same document is used twice: as the source of the elements, and for the wave panel's look and
 * the banners' controller names. Problems are gathered in `errors` while the building goes on, so
 * several can be reported in one run.
 */
#include "scenes/BattleHudBuilder.h"

#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/CameraShakeEffect.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WaveView.h"
#include "scenes/InterfaceAnimator.h"
#include "scenes/PanelLayout.h"
#include "scenes/SceneAssets.h"

namespace scenes {
namespace {
constexpr const char* kHudFile = "scenes/BattleHud.json";

// The wave panel's look ("waveView": the markers' sprites and the lines' colours).
void ReadWaveLook(PanelLayout& find, game::WaveView& view, std::vector<std::string>& errors) {
    // Faults are gathered locally while the document is read and appended to the caller's list at
    // the end, which leaves messages already in `errors` in place.
    engine::DataFaults faults;
    engine::JsonNode::Root(*find.Document(), find.Where(), faults).Object(view, [](engine::JsonNode::Fields& f, game::WaveView& v) {
        // The results are dropped because nothing is taken from these two keys here; Banner reads
        // "animators" from the same document itself.
        f.Optional("elements");
        f.Optional("animators");
        f["waveView"].Object(v, [](engine::JsonNode::Fields& w, game::WaveView& v) {
            w["emptyStepBg"].Text(v.emptyStepBg, engine::JsonNode::TextRule::NonEmpty);
            w["filledStepBg"].Text(v.filledStepBg, engine::JsonNode::TextRule::NonEmpty);
            engine::OptionalColor(w, "emptyLineColor", v.emptyLineColor);
            engine::OptionalColor(w, "filledLineColor", v.filledLineColor);
        });
    });
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
}

// Adds the WaveView and wires it to the layout. The look is read first, but neither step depends
// on the other: a fault in the colours or sprites does not stop the elements from being looked up.
game::WaveView& WavePanel(engine::GameObject& managers, PanelLayout& find, std::vector<std::string>& errors) {
    auto& view = managers.AddComponent<game::WaveView>();
    ReadWaveLook(find, view, errors);
    view.wavePanel = find.Object("WavePanel");
    view.currentWaveText = find.Get<engine::Text>("WavePanel/Title", "a text");
    view.checkpointText = find.Get<engine::Text>("WavePanel/Steps/Checkpoint", "a text");
    view.initialLine = find.Get<engine::Image>("WavePanel/Steps/InitialLine", "an image");
    // The layout needs one numbered group for each step on a page, counted from zero: i = 0 looks
    // for WavePanel/Steps/Step0/Bg, BossIcon, Line and Number. An entry is added even when a part
    // was not found, so the order of waveSteps follows the numbers in the layout.
    for (int i = 0; i < game::WaveView::kStepsPerPage; ++i) {
        const std::string step = "WavePanel/Steps/Step" + std::to_string(i) + "/";
        game::WaveView::WaveStep s;
        s.itemBg = find.Get<engine::Image>(step + "Bg", "an image");
        s.bossIcon = find.Get<engine::Image>(step + "BossIcon", "an image");
        s.lineImg = find.Get<engine::Image>(step + "Line", "an image");
        s.waveText = find.Get<engine::Text>(step + "Number", "a text");
        view.waveSteps.push_back(s);
    }
    return view;
}

// The banner at `path` with the animator the layout's "animators" names for it; the controller
// must have the bool "isPlayed" and pose only parts the banner has.
engine::Animator* Banner(PanelLayout& find, const SceneAssets& assets, const std::string& path,
                         std::vector<std::string>& errors) {
    engine::GameObject* banner = find.Object(path);
    // A null JSON value to refer to when the document has no "animators". Being static it outlives
    // the reference below, and being null it fails the is_object test, so a missing section and a
    // missing name end in the same message.
    static const nlohmann::json none;
    const nlohmann::json& document = *find.Document();
    const nlohmann::json& animators = document.is_object() && document.contains("animators") ? document["animators"] : none;
    // The tests run left to right and stop at the first failure, which matters because reading an
    // absent key from a const JSON object is not allowed. They come before the banner's null
    // check, so a missing controller name is reported even when the banner itself was not found.
    if (!animators.is_object() || !animators.contains(path) || !animators[path].is_string()) {
        errors.push_back(find.Where() + ": animators." + path + ": must name the banner's animator controller");
        return nullptr;
    }
    if (!banner) return nullptr;
    auto controller = LoadInterfaceController(assets, animators[path].get<std::string>(), {"isPlayed"}, "it plays " + path, errors);
    if (!controller) return nullptr;
    return &AddInterfaceAnimator(*banner, controller, find.Where() + ": " + path, errors);
}
}  // namespace

BattleHud BuildBattleHud(engine::Scene& scene, engine::GameObject& managers, const SceneAssets& assets,
                         game::CameraShakeEffect* shake, std::vector<std::string>& errors) {
    BattleHud hud;
    // Added before the layout is built, so hud.ui is set even when the early return below is
    // taken; hud.waveView is then still null, and callers have to expect that.
    auto& ui = managers.AddComponent<game::UI_Manager>();
    hud.ui = &ui;
    ui.cameraShakeEffect = shake;
    PanelLayout find(scene, assets, kHudFile, errors);
    if (!find.Built()) return hud;
    hud.waveView = &WavePanel(managers, find, errors);
    ui.newWaveFeedback = Banner(find, assets, "NewWaveBanner", errors);
    ui.bossWaveFeedback = Banner(find, assets, "BossWaveBanner", errors);
    ui.checkpointReachedFeedback = Banner(find, assets, "CheckpointBanner", errors);
    ui.bossScreenEffect = Banner(find, assets, "BossScreenEffect", errors);
    ui.endPanel = find.Object("EndPanel");
    ui.victoryGo = find.Object("EndPanel/Window/VictoryBanner");
    ui.failedGo = find.Object("EndPanel/Window/FailedBanner");
    ui.nextButton = find.Get<engine::Button>("EndPanel/Window/NextButton", "a button");
    return hud;
}

}  // namespace scenes
