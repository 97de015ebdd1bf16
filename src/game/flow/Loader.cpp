/*
 * Turns a Scene value into a scene name and hands it to the runtime's scene manager. Load also
 * records its target, which LoaderCallback reads back, while toBattleScene is a separate flag that
 * neither of them touches.
 */
#include "game/flow/Loader.h"

#include "engine/core/Runtime.h"

namespace game {

Loader::Scene Loader::targetScene = Loader::Scene::LoadingScene;
bool Loader::toBattleScene = false;

const char* Loader::Name(Scene scene) {
    switch (scene) {
        case Scene::LoadingScene: return "LoadingScene";
        case Scene::MainMenu: return "MainMenu";
        case Scene::GameScene: return "GameScene";
    }
    // Reached only by a value outside the enumeration.
    return "LoadingScene";
}

void Loader::Load(Scene scene) {
    targetScene = scene;
    engine::Runtime::Current().scenes().LoadScene(Name(scene));
}

void Loader::LoaderCallback() { engine::Runtime::Current().scenes().LoadScene(Name(targetScene)); }

bool Loader::IsBattleScene() {
    return engine::Runtime::Current().scenes().ActiveSceneName() == Name(Scene::GameScene);
}

}  // namespace game
