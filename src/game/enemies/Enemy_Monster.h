// A monster of the waves, from the pool of its kind. Its death: death animation, agent off, out of
// the enemy list at once; 2.5 s later it goes back to its pool, and if the wave was fully spawned
// and no other enemy was left at its death, the fight is over: after the last wave the battle is
// won, otherwise the puzzle panel comes back up ("fight_ended"). The battle is won at the last
// monster's death (the victory shows 2.5 s later); once the King has fallen, a monster's death ends
// neither the fight nor the battle.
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
    // Whether the fight under way is the level's last wave.
    bool IsOfLastWave() const;
    engine::Sequence DieSequence(bool endsFight, bool wins);
    void Victory();
};

}  // namespace game
