// Moving between the game's three scenes. Every change of scene passes through the loading
// screen: Loader remembers whether the next destination is the battle and loads LoadingScene,
// whose LoadingScene component then loads the main menu or the battle.
#pragma once

#include <string>

namespace game {

class Loader {
public:
    enum class Scene { LoadingScene = 0, MainMenu = 1, GameScene = 2 };

    // The scene's name: a scene is loaded by the name of its enumeration value.
    static const char* Name(Scene scene);

    // Remembers the scene and loads it at once, replacing the current one (the game only ever
    // loads LoadingScene with it).
    static void Load(Scene targetScene);
    static bool ToBattleScene() { return toBattleScene; }
    static void SetToBattleScene(bool _toBattleScene) { toBattleScene = _toBattleScene; }
    // Loads the scene last asked for. Nothing in the game calls it.
    static void LoaderCallback();
    // True while the active scene is the battle.
    static bool IsBattleScene();

    static Scene targetScene;
    static bool toBattleScene;
};

}  // namespace game
