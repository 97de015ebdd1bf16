// The battle's front for everything about enemies: it starts each fight's spawning (its spawner
// runs the waves) and answers the distance queries with which soldiers, weapons and projectiles
// find their targets. Distances are straight 3D distances; enemies are visited in spawn order:
//   IsEnemyExistInDistance     some enemy at most `awarenessDistance` away (inclusive)
//   GetClosestEnemyInDistance  the FIRST enemy in spawn order strictly within `detectionLimit`
//   GetClosestEnemy            the nearest enemy, ties to the earlier one; null when none
//   GetEnemiesInDistance       every enemy strictly within `distance`, in spawn order
//
// A fight asks these hundreds of times a frame (every arrow in flight checks every 0.01 s), so the
// enemies' positions are read once a frame and kept: enemies move only in the frame's navigation
// step, after every query of the frame; a spawn or a death changes the list, and an enemy put
// somewhere by SetPosition says so (PositionsChanged), and both read them again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/config/EnemyWaveData.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/I_Enemy.h"

namespace game {

class GameManager;

class EnemyManager : public engine::ComponentOf<EnemyManager> {
public:
    engine::Handle<EnemySpawner> spawner;  // configured
    GameManager* gameManager = nullptr;
    // How the level's boss template name becomes its template object (the scene's templates).
    std::function<const engine::GameObject*(const std::string&)> bossTemplates;  // configured

    void Init(const EnemyWaveData* waveData, const std::string& enemy_Boss, GameManager* manager);
    void OnFirstFrame() override;

    GameManager* GetGameManager() const { return gameManager; }
    int GetAliveEnemyNumber() const;
    int GetBossWaveCounter() const { return spawner ? spawner->GetBossWaveCounter() : 0; }
    int GetEnemyWaveCount() const { return spawner ? spawner->GetEnemyWaveCount() : 0; }
    bool IsEnemyWaveFinished() const { return spawner && spawner->IsWaveFinished(); }
    // Starts the fight of the current wave counter (read before the end of turn advances it), and
    // the hub's tally of its blows.
    void StartEnemySpawning();
    void DeSpawnEnemy(EnemyMonsterType type, I_Enemy* enemy);
    void RemoveFromEnemyList(I_Enemy* enemy);

    bool IsEnemyExistInDistance(engine::Vec3 position, float awarenessDistance) const;
    I_Enemy* GetClosestEnemyInDistance(engine::Vec3 position, float detectionLimit) const;
    I_Enemy* GetClosestEnemy(engine::Vec3 position) const;
    std::vector<I_Enemy*> GetEnemiesInDistance(engine::Vec3 position, float distance) const;
    // An enemy was moved other than by walking: the positions are read again at the next query.
    void PositionsChanged() { cachedFrame_ = -1; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    const std::vector<I_Enemy*>& List() const;
    // The listed enemies' positions this frame, in list order.
    const std::vector<engine::Vec3>& Positions() const;

    mutable std::vector<engine::Vec3> positions_;
    mutable std::int64_t cachedFrame_ = -1;
    mutable std::uint64_t cachedVersion_ = 0;
};

}  // namespace game
