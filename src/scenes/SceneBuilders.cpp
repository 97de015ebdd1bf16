/*
 * Connects the names of the scenes with the functions that build them. Registering and checking
 * walk the same list and pick the same builder, so the start-up check exercises the code that
 * later loads a scene. Builders collect faults in a list; the check hands that list back, while a
 * registered scene throws.
 */
#include "scenes/SceneBuilders.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Canvas.h"
#include "scenes/SceneAssets.h"

namespace scenes {

const std::vector<const char*>& SceneNames() {
    static const std::vector<const char*> names = {"LoadingScene", "MainMenu", "GameScene"};
    return names;
}

// The layout is found by the scene's own name, so a scene created under another name gets an empty
// layout and nothing is built.
void BuildLayout(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    const nlohmann::json& layout = assets.SceneLayout(scene.Name());
    std::string where = assets.LayoutPath(scene.Name());
    if (!layout.contains("elements")) return;
    if (!layout["elements"].is_array()) {
        errors.push_back(where + ": elements: must be a list");
        return;
    }
    // Each root element is a screen canvas: it covers the screen whatever its shape, and its
    // children keep their places by their anchors.
    for (const auto& e : layout["elements"])
        engine::Layout::Build(scene, nullptr, e, where, errors).AddComponent<engine::Canvas>();
}

engine::GameObject* Require(engine::Scene& scene, const SceneAssets& assets, const std::string& path,
                            std::vector<std::string>& errors) {
    engine::GameObject* o = scene.Find(path);
    if (!o) errors.push_back(assets.LayoutPath(scene.Name()) + ": " + path + ": is missing");
    return o;
}

namespace {
using BuildFn = void (*)(engine::Scene&, const SceneAssets&, std::vector<std::string>&);
// The last scene is the fallback, so a name added to SceneNames needs its own branch here or it
// builds the game scene.
BuildFn BuilderOf(const std::string& name) {
    if (name == "LoadingScene") return BuildLoadingScene;
    if (name == "MainMenu") return BuildMainMenu;
    return BuildGameScene;
}
}  // namespace

void RegisterScenes(engine::Runtime& runtime, const SceneAssets& assets) {
    for (const char* name : SceneNames()) {
        BuildFn build = BuilderOf(name);
        // The assets are held by reference and must outlive the runtime that keeps this function.
        runtime.scenes().Register(name, [&assets, build](engine::Scene& scene) {
            std::vector<std::string> errors;
            build(scene, assets, errors);
            // Checked at start-up; a fault here means the files changed while the game ran.
            if (!errors.empty()) throw std::runtime_error(errors.front());
        });
    }
}

bool CheckScenes(const SceneAssets& assets, const std::string& dataDir, std::vector<std::string>& errors) {
    size_t before = errors.size();
    // Declared before the scenes so that it outlives them; each scene is destroyed at the end of
    // its turn in the loop.
    engine::Runtime scratch(dataDir);
    for (const char* name : SceneNames()) {
        engine::Scene scene(name, scratch);
        BuilderOf(name)(scene, assets, errors);
    }
    return errors.size() == before;
}

}  // namespace scenes
