#include "game/meta/MainMenu.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/Loader.h"

namespace game {

void MainMenu::OnFirstFrame() {
    if (playButton) playButton->onClick.Subscribe(this, &MainMenu::StartBattle);
}

void MainMenu::StartBattle() {
    runtime().tweens().KillAll();
    Loader::SetToBattleScene(true);
    Loader::Load(Loader::Scene::LoadingScene);
}

void MainMenu::RemapReferences(const engine::CloneMap& map) { map.Remap(playButton); }

}  // namespace game
