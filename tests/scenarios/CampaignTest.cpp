// The campaign as the good bot plays it from a fresh start, read from the trace: every country of
// the map conquered in order, one won battle each, the level advancing with the target; upgrades
// bought in track order whenever the money allows and never beyond it; every soldier recruited
// after a purchase carries its kind's base stats plus every upgrade bought so far; and once the
// last country is conquered the main menu shows the game-finished panel and the bot starts no
// other battle.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/input/ObjectPath.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
using Lines = std::vector<nlohmann::json>;

nlohmann::json Asset(const std::string& path) {
    std::ifstream in(test::AssetsDir() + "/" + path);
    return nlohmann::json::parse(in);
}

// Game seconds the whole campaign may take: ten battles of four to six minutes, and the menus.
constexpr double kCampaignLimit = 6000;
}  // namespace

TEST(CampaignTest, TheGoodBotConquersEveryCountryInOrderAndItsSoldiersCarryTheUpgradesBought) {
    test::TempDataDir data;
    app::Options options;
    options.headless = true;
    options.autoplay = "good";
    options.dataDir = data.str();
    app::Game game;
    std::ostringstream err;
    ASSERT_TRUE(game.Start(options, test::AssetsDir(), err)) << err.str();
    engine::Runtime& rt = game.runtime();
    rt.trace().SetCapture(true);
    // Played frame by frame, keeping every line but the sounds, until the panel has been up a while.
    Lines lines;
    double finishedAt = -1;
    while (rt.time().time < kCampaignLimit && (finishedAt < 0 || rt.time().time < finishedAt + 20)) {
        rt.Step();
        for (const auto& line : rt.trace().Captured())
            if (line["ev"] != "sound") lines.push_back(nlohmann::json::parse(line.dump()));
        rt.trace().ClearCaptured();
        const engine::GameObject* panel = engine::ObjectPath::Find(rt, "Canvas/GameFinishedPanel");
        if (finishedAt < 0 && panel && panel->ActiveInHierarchy()) finishedAt = rt.time().time;
    }
    EXPECT_GE(finishedAt, 0) << "the game-finished panel came up within " << kCampaignLimit << " game seconds";
    EXPECT_EQ(rt.ActiveScene().Name(), "MainMenu");
    const engine::GameObject* panel = engine::ObjectPath::Find(rt, "Canvas/GameFinishedPanel");
    EXPECT_TRUE(panel && panel->ActiveInHierarchy()) << "the bot leaves the panel up";
    ASSERT_TRUE(game.Stop(err)) << err.str();
    const nlohmann::json countries = Asset("scenes/WorldMap.json")["countries"];
    const nlohmann::json track = Asset("config/UpgradeData.json")["upgradeInfos"];
    std::map<std::string, nlohmann::json> base;
    const nlohmann::json soldiers = Asset("config/SoldierData.json")["soldiers"];
    for (const auto& s : soldiers) base[s["type"].get<std::string>()] = s["soldierDetailedInfo"];

    std::vector<int> conquered, won;
    float money = 0, before = 0;
    int bought = 0;
    float health = 0, armour = 0, damage = 0, speed = 0;  // the upgrades bought so far, per stat
    int lastBattle = -1, lastConquest = -1, checkedSoldiers = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& l = lines[i];
        const std::string ev = l["ev"];
        if (ev == "money_changed") {
            before = money;
            money = l["amount"].get<float>();
            EXPECT_GE(money, 0.0f) << "at " << l["t"];
        } else if (ev == "battle_won") {
            won.push_back(l["level"].get<int>());
        } else if (ev == "country_conquered") {
            conquered.push_back(l["position"].get<int>());
            EXPECT_EQ(l["name"], countries[conquered.size() - 1]["name"]);
            lastConquest = static_cast<int>(i);
        } else if (ev == "scene_loaded" && l["scene"] == "GameScene") {
            lastBattle = static_cast<int>(i);
        } else if (ev == "upgrade_bought") {
            ASSERT_EQ(l["index"], bought) << "bought in track order, each once";
            const nlohmann::json& entry = track[bought];
            EXPECT_EQ(l["type"], entry["type"]);
            EXPECT_EQ(l["price"].get<float>(), entry["price"].get<float>());
            EXPECT_EQ(before - money, entry["price"].get<float>()) << "paid as its price, from what the money allowed";
            const std::string type = entry["type"];
            const float amount = entry["amount"].get<float>();
            (type == "HEALTH" ? health : type == "ATTACK" ? damage : type == "DEFENSE" ? armour : speed) += amount;
            ++bought;
        } else if (ev == "soldier_created" && bought > 0) {
            const nlohmann::json& stats = base[l["soldierType"].get<std::string>()];
            EXPECT_FLOAT_EQ(l["healthAmount"].get<float>(), stats["healthAmount"].get<float>() + health) << l.dump();
            EXPECT_FLOAT_EQ(l["armourAmount"].get<float>(), stats["armourAmount"].get<float>() + armour) << l.dump();
            EXPECT_FLOAT_EQ(l["damageAmount"].get<float>(), stats["damageAmount"].get<float>() + damage) << l.dump();
            EXPECT_FLOAT_EQ(l["attackSpeed"].get<float>(), stats["attackSpeed"].get<float>() + speed) << l.dump();
            ++checkedSoldiers;
        }
    }
    std::vector<int> order;
    for (size_t i = 0; i < countries.size(); ++i) order.push_back(static_cast<int>(i));
    EXPECT_EQ(conquered, order) << "every country, in conquest order";
    EXPECT_EQ(won, order) << "one won battle per country, each at the level of its country";
    EXPECT_GT(bought, 0);
    EXPECT_GT(checkedSoldiers, 0) << "soldiers were recruited after a purchase";
    EXPECT_GT(lastConquest, lastBattle) << "after the last country the bot starts no battle";
}
