// The level's boss, instantiated alone for the boss fight. Its death is the checkpoint: the battle
// is saved before its death animation starts, the boss counts as eliminated, the checkpoint banner
// shows, and 2.5 s later its object is hidden (it never goes to a pool) and, with no other enemy
// left, the puzzle panel comes back up. Once the King has fallen, the boss's death saves nothing,
// shows no banner and brings no panel back: the battle is lost.
#pragma once

#include "engine/time/Sequence.h"
#include "game/enemies/EnemyUnit.h"

namespace game {

class Enemy_Boss : public engine::ComponentOf<Enemy_Boss, EnemyUnit> {
public:
    void Die() override;
    bool IsBoss() const override { return true; }
    std::string TraceName() const override { return templateName; }

    std::string templateName;  // the level's boss template, for the trace

private:
    // The checkpoint with its banner and vibration.
    void SaveCheckpoint();
    engine::Sequence DieSequence(int count);
};

}  // namespace game
