// The game's own configuration: it loads clean, and its content is playable: a level per country,
// bosses that come after the first wave, every soldier kind, a rising upgrade track, the tutorial
// texts, and puzzle turns whose dice can complete some of their cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <sstream>
#include <vector>

#include "game/config/ConfigCheck.h"
#include "game/config/GameConfigLoader.h"
#include "support/TestPaths.h"

using namespace game;

namespace {

std::string ConfigDir() { return test::AssetsDir() + "/config"; }

const GameConfig& Shipped() {
    static const GameConfigLoader::Result result = LoadGameConfig(ConfigDir());
    if (!result.Ok()) {
        std::string all;
        for (const auto& f : result.faults) all += "\n  " + f;
        ADD_FAILURE() << "the shipped configuration has faults:" << all;
        static const GameConfig empty;
        return empty;
    }
    return *result.config;
}

// The most cards one turn can complete with its scripted dice, following the slot rules: a plain
// slot is filled by a die of at least its number and paid down by a smaller one, an exact slot
// takes only its number, and a die of 5 or more dropped on the special slot yields the turn's next
// special roll. (The tray's size and dice kept in the store are left out.)
class TurnSolver {
public:
    struct Slot {
        int number;
        bool exact;
        bool filled;
    };
    TurnSolver(const CardData::CardWaveInfo& cards, const DiceData::DiceWaveInfo& dice) : dice_(dice) {
        for (const auto& c : cards.cardInfos) {
            std::vector<Slot> slots{{c.dice_1_Number, c.is_dice_1_special, false}};
            if (c.GetNumberOfDiceSlots() == 2) slots.push_back({c.dice_2_Number, c.is_dice_2_special, false});
            cards_.push_back(slots);
        }
    }
    int Best(bool withSpecialRolls) {
        specials_ = withSpecialRolls;
        memo_.clear();
        return Search({dice_.standartDiceInfo.dice_1_Number, dice_.standartDiceInfo.dice_2_Number}, 0, cards_);
    }

private:
    using Cards = std::vector<std::vector<Slot>>;
    static bool Taken(const std::vector<Slot>& c) {
        return std::all_of(c.begin(), c.end(), [](const Slot& s) { return s.filled; });
    }
    int Search(std::vector<int> dice, std::size_t nextRoll, const Cards& cards) {
        std::sort(dice.begin(), dice.end());
        std::string key = std::to_string(nextRoll) + ":";
        for (int d : dice) key += std::to_string(d);
        for (const auto& c : cards)
            for (const Slot& s : c) key += "|" + std::to_string(s.number) + (s.filled ? "f" : "");
        if (auto it = memo_.find(key); it != memo_.end()) return it->second;

        int best = static_cast<int>(std::count_if(cards.begin(), cards.end(), Taken));
        for (std::size_t i = 0; i < dice.size(); ++i) {
            if (i > 0 && dice[i] == dice[i - 1]) continue;  // the same move again
            std::vector<int> rest = dice;
            rest.erase(rest.begin() + static_cast<long>(i));
            const int d = dice[i];
            if (specials_ && d >= 5 && nextRoll < dice_.diceInfos.size()) {
                std::vector<int> more = rest;
                more.push_back(dice_.diceInfos[nextRoll].dice_1_Number);
                more.push_back(dice_.diceInfos[nextRoll].dice_2_Number);
                best = std::max(best, Search(more, nextRoll + 1, cards));
            }
            for (std::size_t c = 0; c < cards.size(); ++c) {
                if (Taken(cards[c])) continue;
                for (std::size_t s = 0; s < cards[c].size(); ++s) {
                    Slot slot = cards[c][s];
                    if (slot.filled || (slot.exact && d != slot.number)) continue;
                    if (d >= slot.number)
                        slot.filled = true;
                    else
                        slot.number -= d;
                    Cards next = cards;
                    next[c][s] = slot;
                    best = std::max(best, Search(rest, nextRoll, next));
                }
            }
        }
        memo_[key] = best;
        return best;
    }

    const DiceData::DiceWaveInfo& dice_;
    Cards cards_;
    bool specials_ = true;
    std::map<std::string, int> memo_;
};

}  // namespace

TEST(ShippedConfigTest, LoadsCleanAndChecksClean) {
    std::ostringstream out, err;
    EXPECT_EQ(CheckConfig(ConfigDir(), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("LevelData: 10 levels"), std::string::npos) << out.str();
}

TEST(ShippedConfigTest, ALevelPerCountryWithBossesAfterTheFirstWaveAndRisingRewards) {
    const GameConfig& config = Shipped();
    ASSERT_EQ(config.worldMap.countries.size(), 10u);
    ASSERT_GE(config.levelData.levels.size(), config.worldMap.countries.size());
    int bossesAfterTheFirstWave = 0;
    float previousLevelTotal = 0;
    for (const auto& level : config.levelData.levels) {
        const EnemyWaveData& waves = *level.waveData;
        if (waves.HasBoss() && waves.GetBossWaveCounter() > 0) ++bossesAfterTheFirstWave;
        float total = 0;
        for (std::size_t w = 0; w < waves.waves.size(); ++w) {
            total += waves.waves[w].rewardMoneyAmount;
            if (w > 0) {
                EXPECT_GT(waves.waves[w].rewardMoneyAmount, waves.waves[w - 1].rewardMoneyAmount);
            }
        }
        EXPECT_GT(total, previousLevelTotal) << "later levels pay more";
        previousLevelTotal = total;
    }
    EXPECT_GE(bossesAfterTheFirstWave, 2);
}

TEST(ShippedConfigTest, EveryTurnCanCompleteSomeCardsAndSpecialRollsHelp) {
    const GameConfig& config = Shipped();
    for (std::size_t l = 0; l < config.levelData.levels.size(); ++l) {
        const auto& level = config.levelData.levels[l];
        for (int t = 0; t < level.waveData->GetTurnCount(); ++t) {
            SCOPED_TRACE("level " + std::to_string(l) + " turn " + std::to_string(t));
            const auto& cards = level.cardData->cards[static_cast<std::size_t>(t)];
            const auto& dice = level.diceData->dices[static_cast<std::size_t>(t)];
            ASSERT_FALSE(cards.cardInfos.empty());
            TurnSolver solver(cards, dice);
            const int plain = solver.Best(false), special = solver.Best(true);
            EXPECT_GE(plain, 1);
            // Not every card of a turn can be had: the player has to choose.
            EXPECT_LT(special, static_cast<int>(cards.cardInfos.size()));
            if (!dice.diceInfos.empty()) {
                EXPECT_GT(special, plain) << "the special slot should pay off";
            }
        }
    }
}

TEST(ShippedConfigTest, EverySoldierKindOnceWithStartingStats) {
    const GameConfig& config = Shipped();
    ASSERT_EQ(config.soldierData.soldiers.size(), static_cast<std::size_t>(engine::EnumCount<SoldierType>()));
    for (int v = 0; v < engine::EnumCount<SoldierType>(); ++v) {
        const auto* info = config.soldierData.FindSoldier(static_cast<SoldierType>(v));
        ASSERT_NE(info, nullptr) << engine::EnumName(static_cast<SoldierType>(v));
        EXPECT_FALSE(info->name.empty());
        EXPECT_FALSE(info->soldierTemplate.empty());
        EXPECT_FALSE(info->soldierSprite.empty());
        EXPECT_GT(info->soldierDetailedInfo.healthAmount, 0);
        EXPECT_GT(info->soldierDetailedInfo.damageAmount, 0);
        EXPECT_GT(info->soldierDetailedInfo.attackSpeed, 0);
    }
}

TEST(ShippedConfigTest, TheUpgradeTrackCyclesTheFourStatsAtRisingPrices) {
    const auto& track = Shipped().upgradeData.upgradeInfos;
    ASSERT_GE(track.size(), 16u);
    for (std::size_t i = 0; i < track.size(); ++i) {
        EXPECT_EQ(track[i].type, static_cast<UpgradeType>(i % 4)) << i;
        if (i > 0) {
            EXPECT_GT(track[i].price, track[i - 1].price) << i;
        }
    }
}

TEST(ShippedConfigTest, TheTutorialHasATextForEveryMessageItShows) {
    const GameConfig& config = Shipped();
    // The battle shows one message for each of its nine lessons (TutorialManager.h).
    for (int i = 0; i <= 8; ++i) EXPECT_FALSE(config.tutorialMessageData.GetMessage(i).empty()) << i;
    // The main menu shows messages 0 and 1 after a conquest and an upgrade, 2 at Play.
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(config.mainMenuTutorialMessageData.GetMessage(i).empty()) << i;
}
