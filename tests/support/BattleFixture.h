// The game itself in process, over a fresh data directory, with its battle scene loaded at once
// (level 0 unless a test sets the battle state first), stepped in fixed frames and driven by pointer
// events as a finger would: taps and drags resolved to the centres of interface elements.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/math/Vec.h"
#include "game/config/SoldierType.h"
#include "support/TempDataDir.h"

namespace game {
class GameManager;
}

namespace test {

class BattleFixture {
public:
    // Starts the game and loads the battle; `prepare` runs before the battle is loaded (to write
    // saved state into the data directory).
    explicit BattleFixture(std::uint64_t seed = 1);
    ~BattleFixture();

    engine::Runtime& rt() { return game_.runtime(); }
    const game::GameConfig& config() const { return *game_.Config(); }
    game::GameManager& hub();
    void LoadBattle();
    // Stores a checkpoint as the boss's death does, before LoadBattle: "GameContinues" 1, the wave
    // keys and an army file of these soldiers (one archer when none is given).
    void SaveCheckpoint(int waveCounter, bool bossEliminated, std::vector<game::SoldierType> army = {});
    void Frames(int n);
    void Seconds(double s);
    // A continued battle of `army` whose first fight has begun (the turn rolled and ended) and in
    // which at least `monsters` monsters have entered the field; fails the test when they do not.
    void StartFight(std::vector<game::SoldierType> army, int monsters);

    // The centre of the element at PATH (relative to the puzzle panel when it does not start with
    // "Canvas/"); fails the test when it is missing or hidden.
    engine::Vec2 Centre(const std::string& path);
    void Press(engine::Vec2 p);
    void MoveTo(engine::Vec2 p);
    void Release(engine::Vec2 p);
    void Tap(const std::string& path);
    // A press on `from`, a few moves and the release over `to` (one event a frame), then the 0.05 s
    // the die takes to settle and a little more.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Drag(const std::string& from, const std::string& to) { Drag(Centre(from), Centre(to)); }

    TempDataDir data;

private:
    app::Game game_;
};

// Paths under the puzzle panel.
inline const std::string kPanelPath = "Canvas/PanelArea/PuzzlePanel/";

}  // namespace test
