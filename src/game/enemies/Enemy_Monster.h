// A monster of the waves, from the pool of its kind. Its death: death animation, agent off, out of
// the enemy list at once; 2.5 s later it goes back to its pool, and if the wave was fully spawned
// and no other enemy was left at its death, the fight is over: after the last wave the battle is
// won, otherwise the puzzle panel comes back up ("fight_ended").
#pragma once

#include "engine/time/Sequence.h"
#include "game/enemies/EnemyUnit.h"

namespace game {

class Enemy_Monster : public engine::ComponentOf<Enemy_Monster, EnemyUnit> {
public:
    EnemyMonsterType type = EnemyMonsterType::Monster01_Small;

    void SetEnemyType(EnemyMonsterType enemyType) override { type = enemyType; }
    void Die() override;
    std::string TraceName() const override;

private:
    engine::Sequence DieSequence(int count, bool finished);
    void Victory();
};

}  // namespace game
