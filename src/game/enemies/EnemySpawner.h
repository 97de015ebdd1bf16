// Owns the enemies alive on the field, in spawn order, and runs each fight's spawning: the boss
// alone when the wave about to be fought is flagged hasBossBeforeThisWave and the boss is not yet
// eliminated, otherwise the wave's groups one after another, each after its waiting time, all
// monsters of a group in the same frame at random whole x between the borders (inclusive), the boss
// at x = 0, everyone at z = spawnPoint_Z. isWaveFinished turns true with a wave's last group.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/time/Sequence.h"
#include "game/config/EnemyWaveData.h"
#include "game/enemies/I_Enemy.h"

namespace game {

class EnemyManager;
class GameManager;

class EnemySpawner : public engine::ComponentOf<EnemySpawner> {
public:
    EnemySpawner() = default;
    EnemySpawner(const EnemySpawner& o)
        : ComponentOf(o), spawnPoint_Z(o.spawnPoint_Z), leftBorder_X(o.leftBorder_X), rightBorder_X(o.rightBorder_X) {}

    int spawnPoint_Z = 40;   // configured
    int leftBorder_X = -8;   // configured
    int rightBorder_X = 8;   // configured
    std::vector<I_Enemy*> spawnedEnemyList;
    GameManager* gameManager = nullptr;
    const EnemyWaveData* waveData = nullptr;
    const engine::GameObject* enemy_Boss = nullptr;  // the level's boss template
    std::string bossName;
    bool isWaveFinished = false;
    std::uint64_t listVersion = 0;

    void InitSpawner() {
        spawnedEnemyList.clear();
        ++listVersion;
    }
    // Changes with every change of the list (for the queries' kept positions).
    std::uint64_t ListVersion() const { return listVersion; }
    void SetGameManager(GameManager* manager) { gameManager = manager; }
    void SetEnemyWaveData(const EnemyWaveData* waves, const engine::GameObject* boss, const std::string& name);
    bool IsWaveFinished() const { return isWaveFinished; }
    int GetBossWaveCounter() const { return waveData ? waveData->GetBossWaveCounter() : 0; }
    int GetEnemyWaveCount() const { return waveData ? static_cast<int>(waveData->waves.size()) : 0; }
    const std::vector<I_Enemy*>& GetSpawnedEnemyList() const { return spawnedEnemyList; }

    void SpawnEnemy(EnemyManager* enemyManager);
    void DeSpawnEnemy(EnemyMonsterType type, I_Enemy* enemy);
    void RemoveFromEnemyList(I_Enemy* enemy);

private:
    engine::Sequence SpawnerSequence(EnemyManager* enemyManager);
    void SpawnAndInitEnemy(int enemyNumber, EnemyMonsterType enemyType, EnemyManager* enemyManager);
    void SpawnAndInitBoss(EnemyManager* enemyManager);
    void Add(I_Enemy* enemy);
};

}  // namespace game
