#include "scenes/OptionsPanelBuilder.h"

#include "engine/scene/Layout.h"
#include "game/settings/MainMenuMusic.h"
#include "game/settings/OptionsManager.h"
#include "game/settings/OptionsView.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace scenes {
namespace {
constexpr const char* kLayoutFile = "scenes/OptionsPanel.json";
constexpr const char* kCanvas = "Canvas";

// Finds what the panel needs by path under the canvas; a missing element or component is a fault
// naming the layout file and the path.
struct Finder {
    engine::GameObject& canvas;
    std::string where;
    std::vector<std::string>& errors;

    engine::GameObject* Object(const std::string& path) {
        engine::GameObject* o = canvas.Find(path);
        if (!o) errors.push_back(where + ": " + path + ": is missing");
        return o;
    }
    template <class T>
    T* Get(const std::string& path, const char* what) {
        engine::GameObject* o = Object(path);
        if (!o) return nullptr;
        T* c = o->GetComponent<T>();
        if (!c) errors.push_back(where + ": " + path + ": needs " + what);
        return c;
    }
};
}  // namespace

game::OptionsManager* BuildOptionsPanel(engine::Scene& scene, const SceneAssets& assets,
                                        std::vector<std::string>& errors) {
    engine::GameObject* canvas = Require(scene, assets, kCanvas, errors);
    std::string error;
    const nlohmann::json* layout = assets.Document(kLayoutFile, error);
    if (!layout) errors.push_back(error);
    if (!canvas || !layout) return nullptr;
    std::string where = assets.DocumentPath(kLayoutFile);
    if (!layout->contains("elements") || !(*layout)["elements"].is_array()) {
        errors.push_back(where + ": elements: must be a list");
        return nullptr;
    }
    for (const auto& e : (*layout)["elements"]) engine::Layout::Build(scene, canvas, e, where, errors);

    Finder find{*canvas, where, errors};
    auto& viewObject = scene.CreateObject("OptionsView");
    auto& view = viewObject.AddComponent<game::OptionsView>();
    view.optionsPanel = find.Object("OptionsPanel");
    view.closeButton = find.Get<engine::Button>("OptionsPanel/Window/CloseButton", "a button");
    struct Pair {
        const char* row;
        engine::Handle<engine::Image>* enabledImage;
        engine::Handle<engine::Image>* disabledImage;
        engine::Handle<engine::Button>* enabledToggle;
        engine::Handle<engine::Button>* disabledToggle;
    };
    for (const Pair& p : {Pair{"SoundFx", &view.soundFxEnabled_Image, &view.soundFxDisabled_Image,
                               &view.soundFxEnabled_Toggle, &view.soundFxDisabled_Toggle},
                          Pair{"ThemeSong", &view.themeSongEnabled_Image, &view.themeSongDisabled_Image,
                               &view.themeSongEnabled_Toggle, &view.themeSongDisabled_Toggle},
                          Pair{"Haptics", &view.hapticsEnabled_Image, &view.hapticsDisabled_Image,
                               &view.hapticsEnabled_Toggle, &view.hapticsDisabled_Toggle}}) {
        std::string row = std::string("OptionsPanel/Window/") + p.row + "/";
        *p.enabledImage = find.Get<engine::Image>(row + "EnabledImage", "an image");
        *p.disabledImage = find.Get<engine::Image>(row + "DisabledImage", "an image");
        *p.enabledToggle = find.Get<engine::Button>(row + "EnabledToggle", "a button");
        *p.disabledToggle = find.Get<engine::Button>(row + "DisabledToggle", "a button");
    }

    auto& options = scene.CreateObject("OptionsManager").AddComponent<game::OptionsManager>();
    options.optionsView = &view;
    options.optionsBtn = find.Get<engine::Button>("OptionsButton", "a button");
    return &options;
}

void AddMainMenuMusic(engine::Scene& scene, game::OptionsManager* optionsManager) {
    auto& music = scene.CreateObject("MainMenuMusic").AddComponent<game::MainMenuMusic>();
    music.optionsManager = optionsManager;
}

}  // namespace scenes
