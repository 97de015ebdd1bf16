/*
 * Decides, around the army's creation, whether the stored battle is continued or dropped.
 * CheckBeforeArmy judges the keys and the file's presence, CheckAfterArmy the soldiers actually
 * recreated, and both drop a bad save through Discard. The file helpers go through the army's and
 * dice store's own savers, and each tolerates a missing one.
 */
#include "game/battle/SavedBattle.h"

#include <iostream>
#include <string>

#include "engine/core/Runtime.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/flow/BattleManager.h"
#include "game/persistence/ArmySaver.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/persistence/Global.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/DiceStore.h"

namespace game {
namespace {

bool Continues() { return BattleManager::Instance && !BattleManager::Instance->IsPreviousBattleFinished(); }

ArmySaver* Army(GameManager& hub) {
    PlayerArmyManager* army = hub.GetPlayerArmyManager();
    ArmySaver* saver = army ? army->armySaver.Get() : nullptr;
    // The saver is initialised on every request, because the checks run before the army's own Init
    // and use its path at once.
    if (saver) saver->Init();
    return saver;
}

DiceStore* Store(GameManager& hub) {
    DiceManager* dice = hub.GetDiceManager();
    return dice ? dice->diceStore.Get() : nullptr;
}

void DeleteFiles(GameManager& hub) {
    if (ArmySaver* army = Army(hub)) army->DeleteSaveFile();
    if (DiceStore* store = Store(hub)) store->ForgetSavedDice();
}

void Discard(GameManager& hub, const std::string& reason) {
    std::cerr << "kingsroll: the saved battle cannot be continued (" << reason << "); " << hub.LevelName()
              << " starts afresh\n";
    hub.runtime().trace().Emit("saved_battle_discarded", {{"reason", reason}});
    // The flag is cleared before the files go: if the process ends in between, the next start sees
    // a new battle and CheckBeforeArmy removes the leftovers.
    if (BattleManager::Instance) BattleManager::Instance->SetGameContinue(0);
    Global::ResetWaveKeys(hub.runtime().prefs());
    DeleteFiles(hub);
}

}  // namespace

void SavedBattle::CheckBeforeArmy(GameManager& hub) {
    engine::Runtime& rt = hub.runtime();
    engine::Preferences& prefs = rt.prefs();
    const int counter = prefs.GetInt(Global::WaveCounterKey);
    ArmySaver* army = Army(hub);
    if (!Continues()) {
        // An empty path stands for a saver that is not there. The loop only reports, and has to
        // run before DeleteFiles, after which no file would be left to find.
        for (const std::string& path : {army ? army->SaveFilePath() : std::string(),
                                        Store(hub) && Store(hub)->diceStoreSaver ? Store(hub)->diceStoreSaver->SaveFilePath()
                                                                                 : std::string()})
            if (!path.empty() && rt.files().Exists(path))
                std::cerr << "kingsroll: " << path << ": left behind by a battle that cannot be continued; deleted\n";
        DeleteFiles(hub);
        // Either key alone is enough to reset both, so a boss state left behind at counter 0 is
        // caught too.
        if (counter != 0 || prefs.GetInt(Global::BossEliminatedKey) != 0) {
            std::cerr << "kingsroll: the wave counter of a battle that cannot be continued was left behind; the new "
                         "battle starts at the first wave\n";
            Global::ResetWaveKeys(prefs);
        }
        return;
    }
    const LevelManager* level = hub.GetLevelManager();
    const EnemyWaveData* waves = level ? level->GetWaveData() : nullptr;
    const int waveCount = waves ? static_cast<int>(waves->waves.size()) : 0;
    // With 10 waves, counters 0 to 9 pass and 10 is discarded. A level without wave data counts 0
    // waves, so every counter fails.
    if (counter < 0 || counter >= waveCount)
        Discard(hub, "its wave counter " + std::to_string(counter) + " is outside the level's " + std::to_string(waveCount) +
                         " waves");
    else if (army && !rt.files().Exists(army->SaveFilePath()))
        Discard(hub, army->SaveFilePath() + " is missing");
}

void SavedBattle::CheckAfterArmy(GameManager& hub) {
    PlayerArmyManager* army = hub.GetPlayerArmyManager();
    // A new battle may have an empty list here, so only a continued one is judged. GameManager
    // calls this before the wave and dice managers' Init, so a discard has already reset the keys
    // and removed the files when they start.
    if (!Continues() || !army || army->GetSoldierListCount() != 0) return;
    ArmySaver* saver = Army(hub);
    Discard(hub, (saver ? saver->SaveFilePath() : std::string("the army file")) + " holds no soldier");
}

}  // namespace game
