#include "game/enemies/EnemyManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WaveManager.h"

namespace game {
namespace {
const std::vector<I_Enemy*> kNone;
}

void EnemyManager::RemapReferences(const engine::CloneMap& map) { map.Remap(spawner); }

void EnemyManager::Init(const EnemyWaveData* waveData, const std::string& enemy_Boss, GameManager* manager) {
    gameManager = manager;
    if (!spawner) return;
    spawner->SetGameManager(manager);
    spawner->SetEnemyWaveData(waveData, bossTemplates ? bossTemplates(enemy_Boss) : nullptr, enemy_Boss);
}

void EnemyManager::OnFirstFrame() {
    if (spawner) spawner->InitSpawner();
}

const std::vector<I_Enemy*>& EnemyManager::List() const { return spawner ? spawner->GetSpawnedEnemyList() : kNone; }

int EnemyManager::GetAliveEnemyNumber() const { return static_cast<int>(List().size()); }

void EnemyManager::StartEnemySpawning() {
    if (!spawner) return;
    spawner->SpawnEnemy(this);
    if (UI_Manager* ui = gameManager ? gameManager->GetUI_Manager() : nullptr) ui->ShowNewWaveFeedback();
    engine::Trace& trace = runtime().trace();
    WaveManager* waves = gameManager ? gameManager->GetWaveManager() : nullptr;
    if (trace.Enabled() && waves)
        trace.Emit("fight_started", {{"waveCounter", waves->GetCurrentWaveCounter()}, {"boss", waves->IsBossWave()}});
}

void EnemyManager::DeSpawnEnemy(EnemyMonsterType type, I_Enemy* enemy) {
    if (spawner) spawner->DeSpawnEnemy(type, enemy);
}

void EnemyManager::RemoveFromEnemyList(I_Enemy* enemy) {
    if (spawner) spawner->RemoveFromEnemyList(enemy);
}

bool EnemyManager::IsEnemyExistInDistance(engine::Vec3 position, float awarenessDistance) const {
    for (I_Enemy* e : List())
        if (engine::Vec3::Distance(position, e->GetPosition()) <= awarenessDistance) return true;
    return false;
}

I_Enemy* EnemyManager::GetClosestEnemyInDistance(engine::Vec3 position, float detectionLimit) const {
    for (I_Enemy* e : List())
        if (engine::Vec3::Distance(position, e->GetPosition()) < detectionLimit) return e;
    return nullptr;
}

I_Enemy* EnemyManager::GetClosestEnemy(engine::Vec3 position) const {
    I_Enemy* best = nullptr;
    float bestDistance = 0;
    for (I_Enemy* e : List()) {
        const float d = engine::Vec3::Distance(position, e->GetPosition());
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<I_Enemy*> EnemyManager::GetEnemiesInDistance(engine::Vec3 position, float distance) const {
    std::vector<I_Enemy*> found;
    for (I_Enemy* e : List())
        if (engine::Vec3::Distance(position, e->GetPosition()) < distance) found.push_back(e);
    return found;
}

}  // namespace game
