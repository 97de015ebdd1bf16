// The configuration check and its summary.
#include "game/config/ConfigCheck.h"

#include "engine/data/Counted.h"

namespace game {

namespace {

// Builds the part after the asset's name, such as "4 waves, boss before wave index 2, 30
// monsters".
std::string WaveSummary(const EnemyWaveData& data) {
    std::string s = engine::Counted(data.waves.size(), "wave", "waves");
    if (data.HasBoss())
        s += ", boss before wave index " + std::to_string(data.GetBossWaveCounter());
    else
        s += ", no boss";
    std::size_t monsters = 0;
    // Adds up the sizes of the groups, not the number of groups: groups of 3 and 5 count as 8
    // monsters. The cast needs counts that aren't negative, as a negative one would wrap to a huge
    // number.
    for (const auto& wave : data.waves)
        for (const auto& group : wave.waveEnemies) monsters += static_cast<std::size_t>(group.enemyNumber);
    return s + ", " + engine::Counted(monsters, "monster", "monsters");
}

// Cards are totalled over all turns, so turns of 3 and 2 cards give "2 turns, 5 cards".
std::string CardSummary(const CardData& data) {
    std::size_t cards = 0;
    for (const auto& turn : data.cards) cards += turn.cardInfos.size();
    return engine::Counted(data.cards.size(), "turn", "turns") + ", " + engine::Counted(cards, "card", "cards");
}

// Each entry of a turn's `diceInfos` counts as one special roll; a turn without entries still
// counts as a turn.
std::string DiceSummary(const DiceData& data) {
    std::size_t rolls = 0;
    for (const auto& turn : data.dices) rolls += turn.diceInfos.size();
    return engine::Counted(data.dices.size(), "turn", "turns") + ", " + engine::Counted(rolls, "special roll", "special rolls");
}

}  // namespace

// Single assets give one line each even when empty, while the named ones give a line per entry, so
// a level without an entry simply has no line. The named entries' data pointers must not be null.
std::vector<std::string> ConfigSummary(const GameConfig& config) {
    std::vector<std::string> lines;
    lines.push_back("LevelData: " + engine::Counted(config.levelData.levels.size(), "level", "levels") + ", " +
                    engine::Counted(static_cast<std::size_t>(config.cardPlaces), "card place", "card places"));
    lines.push_back("WorldMap: " + engine::Counted(config.worldMap.countries.size(), "country", "countries"));
    for (const auto& [name, data] : config.enemyWaveData) lines.push_back("EnemyWaveData " + name + ": " + WaveSummary(*data));
    for (const auto& [name, data] : config.cardData) lines.push_back("CardData " + name + ": " + CardSummary(*data));
    for (const auto& [name, data] : config.diceData) lines.push_back("DiceData " + name + ": " + DiceSummary(*data));
    lines.push_back("SoldierData: " + engine::Counted(config.soldierData.soldiers.size(), "soldier kind", "soldier kinds"));
    lines.push_back("UpgradeData: " + engine::Counted(config.upgradeData.upgradeInfos.size(), "upgrade", "upgrades"));
    lines.push_back("TutorialMessageData: " +
                    engine::Counted(config.tutorialMessageData.messages.size(), "message", "messages"));
    lines.push_back("MainMenuTutorialMessageData: " +
                    engine::Counted(config.mainMenuTutorialMessageData.messages.size(), "message", "messages"));
    return lines;
}

// Loading finishes before anything is written, so the report is either whole summaries or whole
// faults.
int CheckConfig(const std::string& configDir, std::ostream& out, std::ostream& err,
                const GameConfigLoader::Options& options) {
    return ReportConfig(GameConfigLoader::Load(configDir, options), configDir, out, err);
}

// The two streams are never mixed: faults go to `err` with code 1, summaries to `out` with code 0.
// Two faults make three lines, the last one being their count and the folder. `configDir` is used
// only for that text; nothing is loaded from it here.
int ReportConfig(const GameConfigLoader::Result& result, const std::string& configDir, std::ostream& out,
                 std::ostream& err) {
    if (!result.Ok()) {
        for (const auto& fault : result.faults) err << fault << '\n';
        err << engine::Counted(result.faults.size(), "fault", "faults") << " in the configuration at " << configDir << '\n';
        return 1;
    }
    // The configuration is dereferenced only past the Ok test above.
    for (const auto& line : ConfigSummary(*result.config)) out << line << '\n';
    return 0;
}

}  // namespace game
