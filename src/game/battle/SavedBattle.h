// The saved battle as the battle scene starts: whether what the last checkpoint stored can be
// continued, and throwing it away when it cannot, so that no battle starts that cannot be won.
//
// With "GameContinues" clear the battle is new: an army or dice store file still there (a process
// killed between a checkpoint's files and its keys, or at victory between the keys and the
// deletes) is deleted, and a wave counter or boss state left behind is reset, each with a message
// on stderr. With "GameContinues" set, a wave counter outside the level's waves, or an army file
// that is missing or recreates no soldier, throws the saved battle away ("GameContinues" cleared
// first, then the wave keys and both files) and the level starts afresh, with a message on stderr
// and "saved_battle_discarded" in the trace.
#pragma once

namespace game {

class GameManager;

class SavedBattle {
public:
    // Before the army recreates its soldiers: the keys, and the files of a new battle.
    static void CheckBeforeArmy(GameManager& hub);
    // After the army has recreated its soldiers from the file: a continued battle needs one.
    static void CheckAfterArmy(GameManager& hub);
};

}  // namespace game
