/*
 * Asks the player whether to resume a saved battle and acts on the answer. Yes leaves the saved
 * data alone and goes to the loading screen with the battle as destination; No hides the panel,
 * resets the battle's stored keys and then deletes the army and dice store files.
 */
#include "game/meta/ContinueGamePanel.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/BattleManager.h"
#include "game/flow/Loader.h"
#include "game/persistence/ArmySaver.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/persistence/Global.h"

namespace game {

void ContinueGamePanel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(continueGamePanel);
    map.Remap(yesButton);
    map.Remap(noButton);
    map.Remap(closeButton);
}

void ContinueGamePanel::OnCreate() {
    if (yesButton) yesButton->onClick.Subscribe(this, &ContinueGamePanel::Yes);
    if (noButton) noButton->onClick.Subscribe(this, &ContinueGamePanel::No);
    // Closing the panel counts as a refusal: it discards the saved battle and is traced as "no".
    if (closeButton) closeButton->onClick.Subscribe(this, &ContinueGamePanel::No);
}

void ContinueGamePanel::OpenContinueGamePanel(bool isPreviousBattleFinished) {
    // The argument is inverted: the panel shows only while a battle is still unfinished.
    if (continueGamePanel) continueGamePanel->SetActive(!isPreviousBattleFinished);
}

void ContinueGamePanel::Yes() {
    runtime().trace().Emit("continue_answered", {{"answer", "yes"}});
    // Set before the load, because the loading screen reads this flag to choose between the battle
    // and the main menu.
    Loader::SetToBattleScene(true);
    Loader::Load(Loader::Scene::LoadingScene);
}

void ContinueGamePanel::No() {
    runtime().trace().Emit("continue_answered", {{"answer", "no"}});
    if (continueGamePanel) continueGamePanel->SetActive(false);
    engine::Preferences& prefs = runtime().prefs();
    {
        // "GameContinues" goes with the wave keys, before the files: a kill in between leaves no
        // battle to continue (and the next battle deletes the files left behind).
        engine::Preferences::Batch together(prefs);
        Global::ResetWaveKeys(prefs);
        if (BattleManager::Instance) BattleManager::Instance->SetGameContinue(0);
    }
    // Runs after the batch has gone out of scope, so the keys are written before any file is
    // removed.
    DeleteSavedDatas();
}

void ContinueGamePanel::DeleteSaveFile(const std::string& saveFilePath) { runtime().files().Delete(saveFilePath); }

void ContinueGamePanel::DeleteSavedDatas() {
    const std::string& dir = runtime().files().PersistentDataPath();
    // The path is joined without adding a separator, so the directory or the file name has to
    // bring its own.
    DeleteSaveFile(dir + ArmySaver::SaveFileName);
    DeleteSaveFile(dir + DiceStoreSaver::SaveFileName);
}

}  // namespace game
