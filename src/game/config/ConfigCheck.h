// The configuration check behind `kingsroll --check-config [DIR]`: loads and checks every asset as
// the game does, then reports one summary line per asset, or every fault.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/config/GameConfig.h"
#include "game/config/GameConfigLoader.h"

namespace game {

// Exit code 0 with one summary line per asset on `out` ("LevelData: 3 levels, 6 card places",
// "EnemyWaveData Level01: 4 waves, boss before wave index 2"), or 1 with every fault on `err`,
// one per line, and a last line counting them.
int CheckConfig(const std::string& configDir, std::ostream& out, std::ostream& err,
                const GameConfigLoader::Options& options = {});

// The same report for a configuration already loaded from `configDir`.
int ReportConfig(const GameConfigLoader::Result& result, const std::string& configDir, std::ostream& out,
                 std::ostream& err);

// The summary lines of a loaded configuration, in the order CheckConfig prints them.
std::vector<std::string> ConfigSummary(const GameConfig& config);

}  // namespace game
