/*
 * Runs a headless game in process and moves it on only by stepping frames or running game time.
 * Each pointer helper feeds one event and then steps one frame, so a tap spans two frames. Saved
 * state is written through the running game's own files and prefs, and has to be there before the
 * battle scene loads: StartFight saves, loads, rolls and ends the turn in that order.
 */
#include "support/BattleFixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/input/Pointer.h"
#include "engine/input/ScriptPlayer.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/persistence/ArmySaver.h"
#include "support/TestPaths.h"

namespace test {

BattleFixture::BattleFixture(std::uint64_t seed) {
    app::Options options;
    options.headless = true;
    options.dataDir = data.str();
    options.seed = seed;
    std::ostringstream err;
    // A constructor can't use ASSERT macros, which return a value-less return, so a failed start
    // is recorded with ADD_FAILURE and the constructor still completes.
    if (!game_.Start(options, AssetsDir(), err)) ADD_FAILURE() << err.str();
    else rt().trace().SetCapture(true);
}

BattleFixture::~BattleFixture() { game_.Stop(); }

void BattleFixture::LoadBattle() {
    rt().LoadSceneNow("GameScene");
    Frames(1);
}

void BattleFixture::SaveCheckpoint(int waveCounter, bool bossEliminated, std::vector<game::SoldierType> army) {
    if (army.empty()) army.push_back(game::SoldierType::Archer);
    std::vector<std::string> lines;
    for (game::SoldierType type : army)
        lines.push_back(game::ArmySaver::ArmySaveData(static_cast<int>(type), {0, 0, 0}).ToJSON());
    rt().files().ReplaceAllLines(rt().files().PersistentDataPath() + game::ArmySaver::SaveFileName, lines);
    rt().prefs().SetInt("WaveCounter", waveCounter);
    rt().prefs().SetInt("IsBossEliminated", bossEliminated ? 1 : 0);
    rt().prefs().SetInt("GameContinues", 1);
}

void BattleFixture::StartFight(std::vector<game::SoldierType> army, int monsters) {
    SaveCheckpoint(0, false, std::move(army));
    LoadBattle();
    Seconds(2);
    Tap(kPanelPath + "RollButton");
    Seconds(0.6);
    Tap(kPanelPath + "EndTurnButton");
    game::EnemyManager& enemies = *hub().GetEnemyManager();
    // Waits at most 600 frames. The ASSERT below leaves only this function, so a test that must
    // stop there has to check for the fatal failure itself.
    for (int i = 0; i < 600 && enemies.GetAliveEnemyNumber() < monsters; ++i) Frames(1);
    ASSERT_GE(enemies.GetAliveEnemyNumber(), monsters) << "the first group entered";
}

game::GameManager& BattleFixture::hub() { return *game::GameManager::Instance; }

void BattleFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) rt().Step();
}
void BattleFixture::Seconds(double s) { rt().RunFor(s); }

engine::Vec2 BattleFixture::Centre(const std::string& path) {
    // "RollButton" gets the panel path put in front; a path already starting with "Canvas/" is
    // used as it is.
    const std::string full = path.rfind("Canvas/", 0) == 0 ? path : kPanelPath + path;
    std::string why;
    auto p = engine::ScriptPlayer::InterfacePoint(rt(), full, why);
    if (!p) {
        ADD_FAILURE() << why;
        return {};
    }
    return *p;
}

void BattleFixture::Press(engine::Vec2 p) {
    engine::Pointer::Of(rt()).Feed(engine::PointerInput::Kind::Down, p);
    Frames(1);
}
void BattleFixture::MoveTo(engine::Vec2 p) {
    engine::Pointer::Of(rt()).Feed(engine::PointerInput::Kind::Move, p);
    Frames(1);
}
void BattleFixture::Release(engine::Vec2 p) {
    engine::Pointer::Of(rt()).Feed(engine::PointerInput::Kind::Up, p);
    Frames(1);
}

void BattleFixture::Tap(const std::string& path) {
    const engine::Vec2 p = Centre(path);
    Press(p);
    Release(p);
}

void BattleFixture::Drag(engine::Vec2 from, engine::Vec2 to) {
    Press(from);
    // The moves land at 1/4, 2/4, 3/4 and 4/4 of the way: from x 0 to 100 they are 25, 50, 75 and
    // 100, so the pointer is already over the target on release.
    for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 4));
    Release(to);
    Seconds(0.1);
}

}  // namespace test
