// The fight at its worst, on the real game started in process (headless, fixed frames of 1/60 s):
//   BM_FightFrame     one frame of a fight scaled past anything the configuration makes: 60
//                     soldiers of mixed kinds against 150 monsters with 300 projectiles in flight
//                     (kept in the air, and both sides kept alive, so every frame is as busy).
//                     Counter frame_share_pct: the simulation's time per frame as a percentage of
//                     the 16.7 ms frame of a 60 Hz phone (goal: at most 1.5 %).
//   BM_FightDrawing   the CPU side of drawing that same fight (walking the scenes and filling the
//                     frame's batches and draw list; no GL). Counter frame_share_pct (goal: at most
//                     1.5 %).
//   BM_WholeFight     the biggest wave of the shipped levels fought from the end of the turn until
//                     the fight ends, by an army of 20 recruits. Counter x_realtime: game seconds
//                     simulated per wall second (goal: at least 1000).
//
//   fight_bench       run the benchmarks (Google Benchmark's flags apply)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "GameSession.h"
#include "engine/core/GameObject.h"
#include "game/army/ArrowMan.h"
#include "game/army/PlayerArmyManager.h"
#include "game/army/SoldierUnit.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/combat/LongRangeWeapon.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"
#include "game/config/GameConfig.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyManager.h"
#include "game/flow/BattleManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "render/FrameBuilder.h"
#include "render/Renderer.h"

namespace {
using bench::kFrameSeconds;
using bench::Session;
using Clock = std::chrono::steady_clock;
using game::SoldierType;

constexpr int kSoldiers = 60;
constexpr int kMonsters = 150;
constexpr int kProjectiles = 300;
constexpr float kUnbreakable = 1e9f;

// The one-place foot soldiers, so that 60 of them fill the formation.
constexpr std::array<SoldierType, 10> kMixedKinds = {
    SoldierType::Archer,      SoldierType::Swordsman,        SoldierType::Axeman,     SoldierType::Spearman,
    SoldierType::Crossbowman, SoldierType::Wizard,           SoldierType::HeavyArcher, SoldierType::HeavySwordsman,
    SoldierType::HeavyAxeman, SoldierType::HeavyCrossbowman,
};

game::GameManager& Hub() { return *game::GameManager::Instance; }

// One wave of `groups` groups, the level's kinds in turn, all spawned within the first seconds.
game::EnemyWaveData Wave(const game::EnemyWaveData& level, int monsters, int groups) {
    game::EnemyWaveData w;
    w.enemyTypes = level.enemyTypes;
    game::EnemyWaveData::WaveInfo wave;
    for (int g = 0; g < groups; ++g) {
        game::EnemyWaveData::WaveEnemyInfo group;
        group.waitingTime = 0.5f;
        group.enemyNumber = monsters / groups + (g < monsters % groups ? 1 : 0);
        group.enemyType = level.enemyTypes[static_cast<size_t>(g) % level.enemyTypes.size()];
        wave.waveEnemies.push_back(group);
    }
    w.waves = {wave, wave};
    return w;
}

void Recruit(int count) {
    game::PlayerArmyManager* army = Hub().GetPlayerArmyManager();
    for (int i = 0; i < count; ++i) army->CreateSoldier(kMixedKinds[static_cast<size_t>(i) % kMixedKinds.size()]);
}

// Projectiles out of their pools.
int InFlight() {
    int n = 0;
    for (const auto& item : Hub().GetPoolManager()->projectilePools) {
        if (!item.pool) continue;
        for (const auto& c : item.pool->gameObject().Children())
            if (c->ActiveSelf()) ++n;
    }
    return n;
}

// The fight scaled up, and held so: both sides unbreakable, the air kept full of arrows.
struct WorstFight {
    Session s;
    game::EnemyWaveData waves;
    std::vector<game::LongRangeWeapon*> launchers;
    size_t next = 0;

    WorstFight() {
        if (!s.Started()) return;
        s.LoadBattle(0, false);
        Recruit(kSoldiers);
        s.Seconds(1.5);  // risen out of the ground
        for (game::I_Soldier* soldier : Hub().GetPlayerArmyManager()->GetSoldierList()) {
            soldier->SetBaseHealthAmount(kUnbreakable);
            soldier->SetBaseArmourAmount(0);
            if (auto* archer = soldier->GetSceneObject().GetComponent<game::ArrowMan>())
                if (archer->weapon) launchers.push_back(archer->weapon.Get());
        }
        game::EnemyManager* enemies = Hub().GetEnemyManager();
        waves = Wave(*Hub().GetLevelManager()->GetWaveData(), kMonsters, 3);
        enemies->Init(&waves, "", &Hub());
        enemies->StartEnemySpawning();
        s.Seconds(2.0);
        for (game::I_Enemy* e : enemies->spawner->GetSpawnedEnemyList())
            if (auto* h = e->GetSceneObject().GetComponent<game::EnemyHealth>()) h->health = h->baseHealth = kUnbreakable;
        s.Seconds(8.0);  // the monsters reach the army
        TopUp();
    }
    // Fires from the archers in turn at the nearest monster until 300 projectiles fly.
    void TopUp() {
        if (launchers.empty()) return;
        game::EnemyManager* enemies = Hub().GetEnemyManager();
        for (int n = InFlight(); n < kProjectiles; ++n) {
            game::LongRangeWeapon* w = launchers[next++ % launchers.size()];
            game::I_Enemy* target = enemies->GetClosestEnemy(w->transform().Position());
            w->CreateProjectile(target ? target->GetPosition() : w->transform().Position() + engine::Vec3{0, 0, 30});
        }
    }
};

void BM_FightFrame(benchmark::State& state) {
    WorstFight f;
    if (!f.s.Started()) {
        state.SkipWithError(f.s.Error().c_str());
        return;
    }
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.TopUp();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        f.s.Step();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
    }
    state.counters["frame_share_pct"] = 100.0 * seconds / frames / kFrameSeconds;
    state.counters["soldiers"] = Hub().GetPlayerArmyManager()->GetSoldierListCount();
    state.counters["enemies"] = Hub().GetEnemyManager()->GetAliveEnemyNumber();
    state.counters["projectiles"] = InFlight();
}

void BM_FightDrawing(benchmark::State& state) {
    WorstFight f;
    if (!f.s.Started()) {
        state.SkipWithError(f.s.Error().c_str());
        return;
    }
    render::FontAtlas font;
    engine::SpriteLibrary sprites;
    render::RenderStyle style;
    std::string error;
    std::vector<std::string> warnings;
    if (!render::Renderer::LoadAssets(KR_BENCH_ASSETS, font, sprites, style, error, warnings)) {
        state.SkipWithError(error.c_str());
        return;
    }
    render::FrameBuilder builder(font, sprites, style);
    const int width = 1080, height = 1920;
    builder.Build(f.s.rt(), width, height);  // glyphs and sprite outlines are made on the first frame
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        builder.Build(f.s.rt(), width, height);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
    }
    state.counters["frame_share_pct"] = 100.0 * seconds / frames / kFrameSeconds;
}

// The shipped wave with the most monsters.
const game::EnemyWaveData::WaveInfo* BiggestWave(const game::GameConfig& config) {
    const game::EnemyWaveData::WaveInfo* best = nullptr;
    int most = -1;
    for (const auto& level : config.levelData.levels) {
        if (!level.waveData) continue;
        for (const auto& wave : level.waveData->waves) {
            int n = 0;
            for (const auto& g : wave.waveEnemies) n += g.enemyNumber;
            if (n > most) {
                most = n;
                best = &wave;
            }
        }
    }
    return best;
}

void BM_WholeFight(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Session>();
        if (!s->Started()) {
            state.SkipWithError(s->Error().c_str());
            return;
        }
        s->LoadBattle(0, false);
        Recruit(20);
        s->Seconds(1.5);
        const game::EnemyWaveData::WaveInfo* biggest = BiggestWave(*s->Config());
        game::EnemyWaveData waves;
        waves.enemyTypes = Hub().GetLevelManager()->GetWaveData()->enemyTypes;
        for (const auto& g : biggest->waveEnemies)
            if (std::find(waves.enemyTypes.begin(), waves.enemyTypes.end(), g.enemyType) == waves.enemyTypes.end())
                waves.enemyTypes.push_back(g.enemyType);
        waves.waves = {*biggest, *biggest};
        waves.waves[0].hasBossBeforeThisWave = false;
        Hub().GetPoolManager()->EnableEnemyPools();
        for (const auto& item : Hub().GetPoolManager()->enemyPools)
            if (item.pool) item.pool->gameObject().SetActive(true);
        Hub().GetEnemyManager()->Init(&waves, "", &Hub());
        game::PuzzlePanelManager* panel = Hub().GetPuzzlePanelManager();
        Hub().GetEnemyManager()->StartEnemySpawning();
        panel->MovePuzzlePanelDown();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const long before = s->Steps();
        const long cap = before + static_cast<long>(300 / kFrameSeconds);
        // The fight's end brings the puzzle panel back up.
        while ((!panel->IsUp() || panel->IsMoving()) && s->Steps() < cap) s->Step();
        wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        gameSeconds += static_cast<double>(s->Steps() - before) * kFrameSeconds;
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
}  // namespace

BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFight)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
