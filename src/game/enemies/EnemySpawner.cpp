/*
 * Turns the wave data into living enemies and keeps the list that the manager's queries read.
 * SpawnEnemy starts a sequence that picks the boss or the wave's groups; monsters come from the
 * pool of their type, while the boss is instantiated from its template. Both paths set the enemy
 * up and end in Add. The hub and the wave data must be set first, or the sequence ends without
 * spawning. Additions and removals raise the list version, which tells the manager to read
 * positions again.
 */
#include "game/enemies/EnemySpawner.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/data/EnumNames.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WaveManager.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/settings/AudioManager.h"

namespace game {
namespace {
// Finds the object's first component that implements I_Enemy, whatever its concrete class, or
// null.
I_Enemy* EnemyOf(engine::GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* e = dynamic_cast<I_Enemy*>(c.get())) return e;
    return nullptr;
}
}  // namespace

// Keeps pointers to the wave data and the template, so both must outlive their use here; only the
// name is copied.
void EnemySpawner::SetEnemyWaveData(const EnemyWaveData* waves, const engine::GameObject* boss, const std::string& name) {
    waveData = waves;
    enemy_Boss = boss;
    bossName = name;
}

void EnemySpawner::SpawnEnemy(EnemyManager* enemyManager) { StartSequence(SpawnerSequence(enemyManager)); }

engine::Sequence EnemySpawner::SpawnerSequence(EnemyManager* enemyManager) {
    WaveManager* waves = gameManager ? gameManager->GetWaveManager() : nullptr;
    if (!waves || !waveData) co_return;
    const int c = waves->GetCurrentWaveCounter();
    if (c < 0 || c >= static_cast<int>(waveData->waves.size())) co_return;
    // A copy: the configuration outlives the battle, but the run must not depend on it changing.
    const EnemyWaveData::WaveInfo w = waveData->waves[static_cast<size_t>(c)];
    if (w.hasBossBeforeThisWave && !waves->IsBossEliminated()) {
        waves->SetIsBossWave(true);
        SpawnAndInitBoss(enemyManager);
        co_return;
    }
    waves->SetIsBossWave(false);
    for (size_t j = 0; j < w.waveEnemies.size(); ++j) {
        // The waits add up: waiting times of 2 and 3 bring the second group 5 after the start.
        co_await engine::Wait(w.waveEnemies[j].waitingTime);
        SpawnAndInitEnemy(w.waveEnemies[j].enemyNumber, w.waveEnemies[j].enemyType, enemyManager);
        // Set after the group has been spawned, so the wave is not reported finished while its
        // last group is still to come. With three groups it is false at j = 0 and 1 and true at j
        // = 2.
        isWaveFinished = j + 1 == w.waveEnemies.size();
    }
}

void EnemySpawner::SpawnAndInitEnemy(int enemyNumber, EnemyMonsterType enemyType, EnemyManager* enemyManager) {
    PoolManager* pools = gameManager ? gameManager->GetPoolManager() : nullptr;
    ObjectPool* pool = pools ? pools->GetEnemyPool(enemyType) : nullptr;
    if (!pool) return;
    engine::Trace& trace = runtime().trace();
    for (int i = 0; i < enemyNumber; ++i) {
        engine::GameObject& made = pool->Spawn();
        I_Enemy* enemy = EnemyOf(made);
        if (!enemy) {
            // Goes straight back to the pool, as it never enters the list through which enemies
            // are later despawned.
            pool->DeSpawn(made);
            continue;
        }
        // The upper bound of Range is exclusive, hence the + 1: borders -8 and 8 give whole
        // numbers from -8 to 8.
        const int x = runtime().random().Range(leftBorder_X, rightBorder_X + 1);
        enemy->InitEnemy();
        // The manager is set before the position, because SetPosition uses it to announce the
        // move.
        enemy->SetEnemyManager(enemyManager);
        enemy->SetEnemyType(enemyType);
        enemy->SetPosition({static_cast<float>(x), 0, static_cast<float>(spawnPoint_Z)});
        Add(enemy);
        if (trace.Enabled())
            trace.Emit("enemy_spawned",
                       {{"enemyType", std::string(engine::EnumName(enemyType))}, {"boss", false}, {"x", x}});
    }
}

void EnemySpawner::SpawnAndInitBoss(EnemyManager* enemyManager) {
    if (UI_Manager* ui = gameManager ? gameManager->GetUI_Manager() : nullptr) ui->ShowBossWaveFeedback();
    if (AudioManager* audio = gameManager ? gameManager->GetAudioManager() : nullptr)
        audio->Play_SoundFx(SoundType::BOSSWARNING);
    if (!enemy_Boss) return;
    const engine::Vec3 at{0, 0, static_cast<float>(spawnPoint_Z)};
    engine::GameObject& made = runtime().Instantiate(*enemy_Boss, nullptr, at, engine::Quat{});
    made.SetActive(true);
    I_Enemy* boss = EnemyOf(made);
    if (!boss) return;
    boss->InitEnemy();
    boss->SetEnemyManager(enemyManager);
    boss->SetPosition(at);
    Add(boss);
    engine::Trace& trace = runtime().trace();
    if (trace.Enabled()) trace.Emit("enemy_spawned", {{"enemyType", bossName}, {"boss", true}, {"x", 0}});
}

// Ignores an enemy already listed. A second entry would make queries return it twice and would
// outlive its removal, which erases one entry.
void EnemySpawner::Add(I_Enemy* enemy) {
    if (std::find(spawnedEnemyList.begin(), spawnedEnemyList.end(), enemy) != spawnedEnemyList.end()) return;
    spawnedEnemyList.push_back(enemy);
    ++listVersion;
}

// Keeps the spawn order of the others, on which the queries' order rests. An enemy no longer
// listed is ignored, so removing it at its death and again in DeSpawnEnemy does no harm.
void EnemySpawner::RemoveFromEnemyList(I_Enemy* enemy) {
    auto it = std::find(spawnedEnemyList.begin(), spawnedEnemyList.end(), enemy);
    if (it == spawnedEnemyList.end()) return;
    spawnedEnemyList.erase(it);
    ++listVersion;
}

// Leaves the list before going back to the pool, so no query can hand out a pooled enemy.
void EnemySpawner::DeSpawnEnemy(EnemyMonsterType type, I_Enemy* enemy) {
    RemoveFromEnemyList(enemy);
    PoolManager* pools = gameManager ? gameManager->GetPoolManager() : nullptr;
    if (ObjectPool* pool = pools ? pools->GetEnemyPool(type) : nullptr) pool->DeSpawn(enemy->GetSceneObject());
}

}  // namespace game
