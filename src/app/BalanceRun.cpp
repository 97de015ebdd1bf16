/*
 * Measures how hard the levels are by letting bots play them in headless games, one game after
 * another. Run reads the country names from the configuration, lets the good bot play a campaign
 * that leaves a saved state for each level it reaches, and then plays each such state once per
 * strategy. Every game goes through one stepping loop that hands trace events to a callback; the
 * callbacks fill the rows and decide when to stop. One game hands its progress to another only as
 * a folder on disk, so the copy must be complete before the next game starts.
 */
#include "app/BalanceRun.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "game/army/King.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/config/GameConfig.h"
#include "game/meta/MoneyManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;

const char* const kStrategies[] = {"good", "careless", "greedy"};
// Game seconds one battle may take, menus included, before it counts as unfinished.
constexpr double kLevelLimit = 1500.0;

// A fresh folder under the system's temporary folder; removed with everything in it on leaving.
class TempFolder {
public:
    explicit TempFolder(bool make) {
        if (!make) return;
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "kingsroll-balance-XXXXXX").string();
        // mkdtemp fills in the six X in place, so it needs the string's own writable buffer and
        // the X must stay last. If it fails, path_ stays empty and Run reports that.
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A headless game with a bot, stepped frame by frame; `watch` sees every trace line as it is
// written and returns true to stop.
bool PlayUntil(const std::string& assetsDir, const std::string& dataDir, std::uint64_t seed, const std::string& strategy,
               double limit, const std::function<bool(const nlohmann::ordered_json&, engine::Runtime&)>& watch,
               std::ostream& err) {
    Options options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dataDir;
    options.autoplay = strategy;
    Game game;
    if (!game.Start(options, assetsDir, err)) return false;
    engine::Runtime& rt = game.runtime();
    rt.trace().SetCapture(true);
    bool done = false;
    // The captured lines are read after the step that wrote them, so watch sees the game and its
    // files as the whole step left them. Once watch returns true, the later lines of that step are
    // dropped.
    while (!done && rt.time().time < limit) {
        rt.Step();
        for (const auto& line : rt.trace().Captured())
            if (watch(line, rt)) {
                done = true;
                break;
            }
        rt.trace().ClearCaptured();
    }
    // Running into the limit is no failure: the result is what Stop reports, so a caller must
    // learn from its own watch whether the awaited event came.
    return game.Stop(err);
}

bool CopyFolder(const std::string& from, const std::string& to, std::ostream& err) {
    std::error_code ec;
    // Without this, files of an earlier game would mix with the copy, and fs::copy, given no
    // overwrite option, reports an error for a file already there.
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) err << "kingsroll: --balance: cannot copy " << from << " to " << to << ": " << ec.message() << "\n";
    return !ec;
}
}  // namespace

const char* BalanceRun::ResultName(BalanceRow::Result result) {
    switch (result) {
        case BalanceRow::Result::Won: return "won";
        case BalanceRow::Result::Lost: return "lost";
        case BalanceRow::Result::Unfinished: return "unfinished";
    }
    return "?";
}

bool BalanceRun::PlayCampaign(const std::string& workDir, std::vector<std::string>& snapshots, std::ostream& err) {
    const std::string dataDir = workDir + "/campaign";
    int won = 0;
    bool copied = true;
    const double limit = kLevelLimit * static_cast<double>(countries_.size());
    const bool played = PlayUntil(assetsDir_, dataDir, seed_, "good", limit, [&](const auto& line, engine::Runtime&) {
        // Every trace line needs a text under "ev". Other keys are read only once the event name
        // is known, since a const json object must not be indexed with a key it lacks.
        const std::string& ev = line["ev"].template get_ref<const std::string&>();
        // won doubles as the index of the level being fought: after two victories it is 2, and the
        // copy is named level3. A filled entry is skipped, so if the scene loads again for the
        // same level, the first copy stays.
        if (ev == "scene_loaded" && line["scene"] == "GameScene" && won < static_cast<int>(snapshots.size()) &&
            snapshots[static_cast<size_t>(won)].empty()) {
            // The battle of level `won` begins: what the player brings to it is on disk now.
            const std::string copy = workDir + "/level" + std::to_string(won + 1);
            if (!CopyFolder(dataDir, copy, err)) {
                copied = false;
                return true;
            }
            snapshots[static_cast<size_t>(won)] = copy;
        } else if (ev == "battle_won") {
            ++won;
        }
        return won >= static_cast<int>(snapshots.size());
    }, err);
    // A campaign that runs out of time still counts as played; the levels it never reached keep an
    // empty snapshot.
    return played && copied;
}

bool BalanceRun::PlayLevel(const std::string& dataDir, int level, const std::string& strategy, BalanceRow& row,
                           std::ostream& err) {
    double start = -1;
    bool bossFight = false;
    return PlayUntil(assetsDir_, dataDir, seed_, strategy, kLevelLimit, [&](const auto& line, engine::Runtime& rt) {
        const std::string& ev = line["ev"].template get_ref<const std::string&>();
        // Only the first battle scene sets start; -1 means none has loaded yet. A scene loaded at
        // 12.5 and a battle ended at 80 give 67.5 seconds.
        if (ev == "scene_loaded" && line["scene"] == "GameScene" && start < 0) start = line["t"].template get<double>();
        if (ev == "fight_started") bossFight = line["boss"] == true;
        if (ev == "fight_ended") bossFight = false;
        if (ev == "soldier_died") {
            ++row.lost;
            if (bossFight) ++row.bossLost;
        }
        // The trace's level is compared with the row's index, which counts from 0. If no matching
        // end comes before the limit, the row stays Unfinished: it keeps the deaths counted so
        // far, but its seconds, money, soldiers and king's health remain 0.
        if ((ev != "battle_won" && ev != "battle_lost") || line["level"] != level) return false;
        row.result = ev == "battle_won" ? BalanceRow::Result::Won : BalanceRow::Result::Lost;
        row.seconds = rt.time().time - start;
        // These figures must be read here, while the game still runs: PlayUntil stops it before
        // returning. A part that is absent leaves its field at 0.
        if (const game::GameManager* hub = game::GameManager::Instance) {
            if (const game::MoneyManager* money = hub->GetMoneyManager()) row.money = money->GetMoneyAmount();
            if (const game::PlayerArmyManager* army = hub->GetPlayerArmyManager()) {
                row.soldiers = army->GetSoldierListCount();
                if (const game::King* king = army->GetKing(); king && king->soldierHealth)
                    row.kingHealth = std::max(0.0f, king->soldierHealth->GetCurrentHealthAmount());  // a last blow goes below 0
            }
        }
        return true;
    }, err);
}

bool BalanceRun::Run(std::ostream& err) {
    rows_.clear();
    countries_.clear();
    {
        // The countries, from the configuration the game checks at start.
        scenes::SceneAssets assets;
        std::vector<std::string> faults;
        assets.Load(assetsDir_, faults);
        if (!assets.LoadConfig(faults) || !assets.Config()) {
            for (const auto& f : faults) err << f << "\n";
            err << "kingsroll: --balance: the configuration in " << assetsDir_ << "/config has faults\n";
            return false;
        }
        for (const auto& c : assets.Config()->worldMap.countries) countries_.push_back(c.name);
    }
    TempFolder temp(keepDir_.empty());
    std::string workDir = temp.path();
    if (!keepDir_.empty()) {
        // The states are kept where asked, but never over what a folder already holds.
        std::error_code ec;
        if (fs::exists(keepDir_, ec) && !(fs::is_directory(keepDir_, ec) && fs::is_empty(keepDir_, ec))) {
            err << "kingsroll: --balance: " << keepDir_ << " is not an empty folder; give a new or empty one\n";
            return false;
        }
        fs::create_directories(keepDir_, ec);
        if (ec) {
            err << "kingsroll: --balance: cannot make " << keepDir_ << ": " << ec.message() << "\n";
            return false;
        }
        workDir = keepDir_;
    }
    if (workDir.empty()) {
        err << "kingsroll: --balance: cannot make a temporary folder\n";
        return false;
    }
    std::vector<std::string> snapshots(countries_.size());
    if (!PlayCampaign(workDir, snapshots, err)) return false;
    for (size_t level = 0; level < countries_.size(); ++level) {
        for (const char* strategy : kStrategies) {
            BalanceRow row;
            row.level = static_cast<int>(level);
            row.country = countries_[level];
            row.strategy = strategy;
            // A level the campaign never reached has no state to be played from: it stays unfinished.
            if (!snapshots[level].empty()) {
                // The game saves into its data folder, so it gets a copy under one reused name.
                // The snapshot stays as it was, and every strategy starts from the same state.
                const std::string dataDir = workDir + "/run";
                if (!CopyFolder(snapshots[level], dataDir, err)) return false;
                if (!PlayLevel(dataDir, row.level, strategy, row, err)) return false;
            }
            rows_.push_back(row);
        }
    }
    return true;
}

std::vector<std::string> BalanceRun::FaultsOf(const std::vector<BalanceRow>& rows, int levels) {
    std::vector<std::string> faults;
    std::vector<int> greedyLost;
    for (const BalanceRow& r : rows) {
        const std::string where = "level " + std::to_string(r.level + 1) + " (" + r.country + ")";
        if (r.strategy == "good" && r.result != BalanceRow::Result::Won)
            faults.push_back(where + ": good " + ResultName(r.result) + "; it must win every level");
        if (r.strategy == "good" && r.result == BalanceRow::Result::Won && r.bossLost == 0)
            faults.push_back(where + ": good lost no soldier to the boss; every boss must cost it some");
        // An unfinished battle breaks this rule, as it does the one for good; for greedy only a
        // real defeat counts.
        if (r.strategy == "careless" && r.result != BalanceRow::Result::Lost)
            faults.push_back(where + ": careless " + ResultName(r.result) + "; it must lose every level");
        if (r.strategy == "greedy" && r.result == BalanceRow::Result::Lost) greedyLost.push_back(r.level);
    }
    // The half is rounded down, so an odd count gives the later part the extra level: 7 levels
    // make later 3, and indices 3 to 6 are reported as levels 4 to 7.
    const int later = levels / 2;
    bool lostLater = false;
    for (int level : greedyLost) lostLater = lostLater || level >= later;
    if (levels > 0 && !lostLater)
        faults.push_back("greedy lost none of levels " + std::to_string(later + 1) + " to " + std::to_string(levels) +
                         "; the later levels must reward the choices it skips");
    return faults;
}

void BalanceRun::PrintTable(std::ostream& out) const {
    // The header and the rows use the same column widths, which must change together. They are
    // minimums, so a country name longer than 12 characters shifts the rest of its row; snprintf
    // cuts a row at 159 characters.
    char line[160];
    std::snprintf(line, sizeof line, "%-5s %-12s %-9s %-10s %8s %8s %8s %6s %5s %8s\n", "level", "country", "strategy",
                  "result", "seconds", "money", "soldiers", "king", "lost", "bosslost");
    out << line;
    for (const BalanceRow& r : rows_) {
        std::snprintf(line, sizeof line, "%5d %-12s %-9s %-10s %8.1f %8.0f %8d %6.0f %5d %8d\n", r.level + 1,
                      r.country.c_str(), r.strategy.c_str(), ResultName(r.result), r.seconds,
                      static_cast<double>(r.money), r.soldiers, static_cast<double>(r.kingHealth), r.lost, r.bossLost);
        out << line;
    }
}

int RunBalanceCommand(const std::string& assetsDir, std::uint64_t seed, const std::string& keepDir, std::ostream& out,
                      std::ostream& err) {
    BalanceRun run(assetsDir, seed, keepDir);
    // No table is printed when a game could not be played. Broken expectations are reported after
    // the full table; both cases return 1.
    if (!run.Run(err)) return 1;
    run.PrintTable(out);
    const auto faults = run.Faults();
    for (const auto& f : faults) err << "balance: " << f << "\n";
    if (faults.empty()) out << "balance: good won every level, careless lost every level, greedy lost a later one\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace app
