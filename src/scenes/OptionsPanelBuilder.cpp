/*
 * Builds the options panel from its layout and stores the found elements in a view, which the
 * manager then points to. The three settings share one row structure, so a table of handles drives
 * the same four lookups for each of them.
 */
#include "scenes/OptionsPanelBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/settings/OptionsManager.h"
#include "game/settings/OptionsView.h"
#include "scenes/PanelLayout.h"

namespace scenes {

game::OptionsManager* BuildOptionsPanel(engine::Scene& scene, const SceneAssets& assets,
                                        std::vector<std::string>& errors) {
    PanelLayout find(scene, assets, "scenes/OptionsPanel.json", errors);
    // Returns before the view and the manager are created, so callers have to handle null.
    if (!find.Built()) return nullptr;

    auto& viewObject = scene.CreateObject("OptionsView");
    auto& view = viewObject.AddComponent<game::OptionsView>();
    view.optionsPanel = find.Object("OptionsPanel");
    view.closeButton = find.Get<engine::Button>("OptionsPanel/Window/CloseButton", "a button");
    // Ties a row's name in the layout to four handles of the view; the pointers let the loop
    // assign them although the table itself is const.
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
        // "Haptics" gives "OptionsPanel/Window/Haptics/", so the first lookup asks for
        // "OptionsPanel/Window/Haptics/EnabledImage".
        std::string row = std::string("OptionsPanel/Window/") + p.row + "/";
        *p.enabledImage = find.Get<engine::Image>(row + "EnabledImage", "an image");
        *p.disabledImage = find.Get<engine::Image>(row + "DisabledImage", "an image");
        *p.enabledToggle = find.Get<engine::Button>(row + "EnabledToggle", "a button");
        *p.disabledToggle = find.Get<engine::Button>(row + "DisabledToggle", "a button");
    }

    auto& options = scene.CreateObject("OptionsManager").AddComponent<game::OptionsManager>();
    options.optionsView = &view;
    // The button lies directly under the canvas, beside the panel and not inside it.
    options.optionsBtn = find.Get<engine::Button>("OptionsButton", "a button");
    return &options;
}
}  // namespace scenes
