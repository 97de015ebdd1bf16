// The builders of the game's three scenes. Each turns its layout into objects and attaches the
// game's components with their configured values; RegisterScenes makes them loadable by name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/SceneAssets.h"

namespace engine {
class Runtime;
}

namespace scenes {


// LoadingScene, MainMenu and GameScene.
const std::vector<const char*>& SceneNames();

void RegisterScenes(engine::Runtime& runtime, const SceneAssets& assets);

// Builds every scene once into a scratch runtime and reports what is missing or broken, so that a
// fault shows at start-up (and in --check-config) rather than when the scene is first entered.
bool CheckScenes(const SceneAssets& assets, const std::string& dataDir, std::vector<std::string>& errors);

// Builds the scene's layout (every root element of its "elements" list) into the scene.
void BuildLayout(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

// The element at `path` that the builder needs; a fault names the layout file and the path.
engine::GameObject* Require(engine::Scene& scene, const SceneAssets& assets, const std::string& path,
                            std::vector<std::string>& errors);
template <class T>
T* RequireComponent(engine::Scene& scene, const SceneAssets& assets, const std::string& path,
                    std::vector<std::string>& errors, const char* what) {
    engine::GameObject* o = Require(scene, assets, path, errors);
    if (!o) return nullptr;
    T* c = o->GetComponent<T>();
    if (!c) errors.push_back(assets.LayoutPath(scene.Name()) + ": " + path + ": needs a " + what);
    return c;
}

// Scene builders, one per scene.
void BuildLoadingScene(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);
void BuildMainMenu(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);
void BuildGameScene(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
