/*
 * Passes the battle's calls on to the spawner and searches its list of living enemies. Init hands
 * the spawner its hub and wave data and has to come before a fight is started. The queries walk
 * the kept positions and use the same index to pick the enemy from the list, so the two must stay
 * the same length and order. Without a spawner the list is empty, and the queries find nothing.
 */
#include "game/enemies/EnemyManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WaveManager.h"

namespace game {
namespace {
// Gives List something lasting to return a reference to when there is no spawner.
const std::vector<I_Enemy*> kNone;

// Whether `a` and `b` lie closer than `limit` (or at it, with `inclusive`), decided exactly by the
// straight distance; the square of a slightly larger limit turns most far enemies away first.
bool Within(engine::Vec3 a, engine::Vec3 b, float limit, bool inclusive) {
    const engine::Vec3 d = a - b;
    // With a limit of 2, far is 2.000201, so a squared distance above about 4.0008 is refused
    // without a square root. The margin keeps rounding from refusing an enemy that lies right at
    // the limit. A negative limit skips this test, since squaring would lose its sign, and the
    // distance comparison then answers false.
    const float far = limit * 1.0001f + 1e-6f;
    if (limit >= 0 && d.x * d.x + d.y * d.y + d.z * d.z > far * far) return false;
    const float distance = engine::Vec3::Distance(a, b);
    return inclusive ? distance <= limit : distance < limit;
}
}  // namespace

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

// Refills the kept positions when the frame or the list version has moved on; PositionsChanged
// forces this by setting the frame to -1. The reference is to the member itself, so a later refill
// overwrites what a caller still holds.
const std::vector<engine::Vec3>& EnemyManager::Positions() const {
    const std::int64_t frame = runtime().time().frame;
    const std::uint64_t version = spawner ? spawner->ListVersion() : 0;
    if (frame != cachedFrame_ || version != cachedVersion_) {
        const std::vector<I_Enemy*>& list = List();
        positions_.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) positions_[i] = list[i]->GetPosition();
        cachedFrame_ = frame;
        cachedVersion_ = version;
    }
    return positions_;
}

int EnemyManager::GetAliveEnemyNumber() const { return static_cast<int>(List().size()); }

void EnemyManager::StartEnemySpawning() {
    if (!spawner) return;
    spawner->SpawnEnemy(this);  // decides whether this is the boss fight
    WaveManager* waves = gameManager ? gameManager->GetWaveManager() : nullptr;
    // The boss flag is set inside SpawnEnemy, so the report and the trace below must come after
    // that call to describe this fight and not the last one.
    if (gameManager) gameManager->StartFightReport(waves && waves->IsBossWave());
    if (UI_Manager* ui = gameManager ? gameManager->GetUI_Manager() : nullptr) ui->ShowNewWaveFeedback();
    engine::Trace& trace = runtime().trace();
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
    for (const engine::Vec3& at : Positions())
        if (Within(position, at, awarenessDistance, true)) return true;
    return false;
}

// Stops at the first match without comparing distances: with enemies at 5 and then 3 and a limit
// of 6, it returns the one at 5.
I_Enemy* EnemyManager::GetClosestEnemyInDistance(engine::Vec3 position, float detectionLimit) const {
    const std::vector<engine::Vec3>& at = Positions();
    for (size_t i = 0; i < at.size(); ++i)
        if (Within(position, at[i], detectionLimit, false)) return List()[i];
    return nullptr;
}

I_Enemy* EnemyManager::GetClosestEnemy(engine::Vec3 position) const {
    const std::vector<engine::Vec3>& at = Positions();
    I_Enemy* best = nullptr;
    float bestDistance = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        const float d = engine::Vec3::Distance(position, at[i]);
        // While best is null no distance has been measured, so the starting 0 in bestDistance is
        // never compared.
        if (!best || d < bestDistance) {
            best = List()[i];
            bestDistance = d;
        }
    }
    return best;
}

// Returns its own vector of pointers, so a caller can keep walking it while hits take enemies out
// of the spawner's list.
std::vector<I_Enemy*> EnemyManager::GetEnemiesInDistance(engine::Vec3 position, float distance) const {
    const std::vector<engine::Vec3>& at = Positions();
    std::vector<I_Enemy*> found;
    for (size_t i = 0; i < at.size(); ++i)
        if (Within(position, at[i], distance, false)) found.push_back(List()[i]);
    return found;
}

}  // namespace game
