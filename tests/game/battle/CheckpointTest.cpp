// The checkpoint at the boss's death and the battle continued from it: the bot plays the first
// level up to the boss's death while every state the data directory passes through is kept, and
// each of them, started again as a killed game would be, continues either the new checkpoint or
// no battle at all - never an army of one moment with the money or wave of another. A saved
// battle that cannot be continued starts the level afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/AutoplayBot.h"
#include "engine/core/Runtime.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/WaveManager.h"
#include "game/meta/MoneyManager.h"
#include "support/BattleFixture.h"

namespace fs = std::filesystem;

namespace {

// What a started battle continues with.
struct Continued {
    int soldiers = 0;
    int turn = 0;
    float money = 0;
    int gameContinues = 0;
    bool operator==(const Continued&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Continued& c) {
    return os << "{soldiers " << c.soldiers << ", turn " << c.turn << ", money " << c.money << ", GameContinues "
              << c.gameContinues << "}";
}

// Starts the battle over a copy of `files` (a data directory as a kill left it).
Continued StartOver(const fs::path& files) {
    test::BattleFixture f;
    for (const auto& e : fs::directory_iterator(files)) fs::copy_file(e.path(), f.data.path() / e.path().filename(), fs::copy_options::overwrite_existing);
    f.rt().prefs().Load();
    f.LoadBattle();
    f.Frames(2);  // the money is read on the first frame
    game::GameManager& hub = f.hub();
    return {hub.GetPlayerArmyManager()->GetSoldierListCount(), hub.GetTurnIndex(), hub.GetMoneyManager()->GetMoneyAmount(),
            f.rt().prefs().GetInt("GameContinues")};
}

}  // namespace

TEST(CheckpointTest, AKillAtAnyWriteOfTheCheckpointLeavesTheCheckpointTheStateBeforeItOrNoBattleNeverAMix) {
    // From a new battle, and from a battle continued after a defeat (its earlier checkpoint still
    // stored, the wave keys reset by the end panel's button).
    for (bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "a continued battle" : "a new battle");
        test::TempDataDir snapshots;
        std::vector<fs::path> states;
        Continued before{0, 0, 0, 0}, saved;
        {
            test::BattleFixture f;
            if (continued) {
                f.SaveCheckpoint(0, false, {game::SoldierType::Archer, game::SoldierType::Archer});
                f.rt().prefs().SetFloat("MoneyAmount", 30);
                before = {2, 0, 30, 1};
            }
            f.LoadBattle();
            auto bot = bot::AutoplayBot::Start(f.rt(), bot::AutoplayBot::Strategy::Good);
            // Every write to the data directory leaves a state a kill right after it would find.
            f.rt().files().SetOnWrite([&] {
                fs::path copy = snapshots.path() / std::to_string(states.size());
                fs::create_directories(copy);
                for (const auto& e : fs::directory_iterator(f.data.path()))
                    if (e.path().extension() != ".tmp") fs::copy_file(e.path(), copy / e.path().filename());
                states.push_back(copy);
                return true;
            });
            for (int i = 0; i < 60 * 300 && f.rt().trace().Events("checkpoint_saved").empty(); ++i) f.Frames(1);
            ASSERT_EQ(f.rt().trace().Events("checkpoint_saved").size(), 1u) << "the bot reached the boss's death";
            f.rt().files().SetOnWrite(nullptr);
            game::GameManager& hub = f.hub();
            // The boss fight's reward (wave 2's, 40) is stored with the checkpoint; the display pays it
            // when the panel comes up.
            saved = {hub.GetPlayerArmyManager()->GetSoldierListCount(), hub.GetTurnIndex(),
                     hub.GetMoneyManager()->GetMoneyAmount() + 40, 1};
        }
        ASSERT_GT(saved.soldiers, 0);
        EXPECT_EQ(saved.turn, 3) << "the boss came before wave 2: the next turn is 3";
        const Continued none{0, 0, before.money, 0};
        ASSERT_GE(states.size(), 3u);
        for (size_t i = 0; i < states.size(); ++i) {
            const Continued c = StartOver(states[i]);
            if (i + 1 == states.size()) EXPECT_EQ(c, saved) << "the whole checkpoint continues";
            else
                EXPECT_TRUE(c == before || c == none || c == saved)
                    << "after write " << i + 1 << " of " << states.size() << ": " << c;
        }
    }
}

TEST(CheckpointTest, ABattleContinuedFromItsCheckpointEndsWithTheMoneyOfOnePlayedThrough) {
    // The money stored by the victory, after the bot plays on from the data directory as it is.
    const auto playToVictory = [](test::BattleFixture& f) {
        auto bot = bot::AutoplayBot::Start(f.rt(), bot::AutoplayBot::Strategy::Good);
        for (int i = 0; i < 60 * 400 && f.rt().trace().Events("battle_won").empty(); ++i) f.Frames(1);
        EXPECT_EQ(f.rt().trace().Events("battle_won").size(), 1u) << "the bot won the battle";
        return f.rt().prefs().GetFloat("MoneyAmount");
    };
    test::BattleFixture through;
    through.LoadBattle();
    const float playedThrough = playToVictory(through);

    test::TempDataDir atCheckpoint;
    {
        test::BattleFixture f;
        f.LoadBattle();
        auto bot = bot::AutoplayBot::Start(f.rt(), bot::AutoplayBot::Strategy::Good);
        for (int i = 0; i < 60 * 300 && f.rt().trace().Events("checkpoint_saved").empty(); ++i) f.Frames(1);
        ASSERT_EQ(f.rt().trace().Events("checkpoint_saved").size(), 1u);
        for (const auto& e : fs::directory_iterator(f.data.path())) fs::copy_file(e.path(), atCheckpoint.path() / e.path().filename());
    }
    test::BattleFixture continued;
    for (const auto& e : fs::directory_iterator(atCheckpoint.path()))
        fs::copy_file(e.path(), continued.data.path() / e.path().filename(), fs::copy_options::overwrite_existing);
    continued.rt().prefs().Load();
    continued.LoadBattle();
    EXPECT_EQ(playToVictory(continued), playedThrough) << "every wave's reward, the boss fight's included, is paid once";
    EXPECT_EQ(playedThrough, 155.0f);
}

TEST(CheckpointTest, ACheckpointContinuesAfterTheBossWithTheSavedArmy) {
    test::BattleFixture f;
    f.SaveCheckpoint(2, true, {game::SoldierType::Archer, game::SoldierType::Swordsman, game::SoldierType::Axeman});
    f.rt().prefs().SetFloat("MoneyAmount", 65);
    f.LoadBattle();
    f.Frames(2);
    game::GameManager& hub = f.hub();
    EXPECT_EQ(hub.GetPlayerArmyManager()->GetSoldierListCount(), 3);
    EXPECT_EQ(hub.GetWaveManager()->GetCurrentWaveCounter(), 2);
    EXPECT_TRUE(hub.GetWaveManager()->IsBossEliminated());
    EXPECT_EQ(hub.GetTurnIndex(), 3);
    EXPECT_EQ(hub.GetMoneyManager()->GetMoneyAmount(), 65.0f);
    EXPECT_TRUE(f.rt().trace().Events("saved_battle_discarded").empty());
}

TEST(CheckpointTest, ASavedBattleThatCannotBeContinuedStartsTheLevelAfresh) {
    struct Case {
        const char* what;
        int waveCounter;
        int gameContinues;
        const char* armyFile;  // null: no file
        const char* message;   // in the message on stderr
    };
    const std::string archer = "{\"soldierType\":0,\"soldierPosition\":{\"x\":0,\"y\":0,\"z\":0}}\n";
    for (const Case& c : {Case{"no army file", 2, 1, nullptr, "ArmyData.json is missing"},
                          Case{"an empty army file", 2, 1, "", "holds no soldier"},
                          Case{"no line of the army file is a soldier", 2, 1, "{\"soldierType\":\n", "holds no soldier"},
                          Case{"a wave counter beyond the level", 9, 1, archer.c_str(), "outside the level's 4 waves"},
                          Case{"a negative wave counter", -1, 1, archer.c_str(), "outside the level's 4 waves"},
                          Case{"files and keys left behind without GameContinues", 2, 0, archer.c_str(), "left behind"}}) {
        SCOPED_TRACE(c.what);
        test::BattleFixture f;
        f.rt().prefs().SetInt("GameContinues", c.gameContinues);
        f.rt().prefs().SetInt("WaveCounter", c.waveCounter);
        f.rt().prefs().SetInt("IsBossEliminated", 1);
        const std::string armyPath = f.data.File("ArmyData.json");
        if (c.armyFile) f.rt().files().ReplaceText(armyPath, c.armyFile);
        f.rt().files().ReplaceText(f.data.File("DiceStoreData.json"), "{\"diceNumber\":4,\"slotIndex\":1}\n");
        testing::internal::CaptureStderr();
        f.LoadBattle();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        game::GameManager& hub = f.hub();
        EXPECT_EQ(hub.GetPlayerArmyManager()->GetSoldierListCount(), 0);
        EXPECT_EQ(hub.GetWaveManager()->GetCurrentWaveCounter(), 0);
        EXPECT_FALSE(hub.GetWaveManager()->IsBossEliminated());
        EXPECT_EQ(hub.GetTurnIndex(), 0);
        EXPECT_EQ(f.rt().prefs().GetInt("GameContinues"), 0);
        EXPECT_EQ(f.rt().prefs().GetInt("WaveCounter"), 0);
        EXPECT_FALSE(fs::exists(armyPath));
        EXPECT_FALSE(fs::exists(f.data.File("DiceStoreData.json")));
    }
}
