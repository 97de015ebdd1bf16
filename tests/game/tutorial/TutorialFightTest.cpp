// The tutorial's lessons of the fight on the real battle: the horse lesson waits for a fight with
// a horse that can be sent out and ends, for good, when one is sent; the checkpoint lesson comes
// with the checkpoint stored, in the field's place for messages, and stays readable (moved to the
// puzzle's place) when the puzzle returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/army/CavalryUnit.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/WaveManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialView.h"
#include "support/BattleFixture.h"

using game::SoldierType;

namespace {
struct FightLessons : test::BattleFixture {
    game::TutorialManager& tutorial() { return *hub().GetTutorialManager(); }
    game::TutorialView& view() { return *tutorial().tutorialView; }
    // Returns the hints since the last call as "phase: hint", oldest first. It empties the whole
    // capture, not just the hints, so each call starts a new span and a test may call it merely to
    // discard what came before.
    std::vector<std::string> Hints() {
        std::vector<std::string> out;
        for (const auto& e : rt().trace().Events("tutorial_hint"))
            out.push_back(e["phase"].get<std::string>() + ": " + e["hint"].get<std::string>());
        rt().trace().ClearCaptured();
        return out;
    }
    bool Saw(const std::vector<std::string>& hints, const std::string& hint) {
        return std::find(hints.begin(), hints.end(), hint) != hints.end();
    }
    engine::Vec2 MessageAt() { return view().messagePanel->rect()->anchoredPosition; }
    // The first cavalry unit in the army's list, or null if there is none; callers that use the
    // result need a horse in the army.
    game::CavalryUnit* Horse() {
        for (game::I_Soldier* s : hub().GetPlayerArmyManager()->GetSoldierList())
            if (auto* horse = dynamic_cast<game::CavalryUnit*>(s)) return horse;
        return nullptr;
    }
};
}  // namespace

TEST(TutorialFightTest, TheHorseLessonComesAtTheFightsStartOverAHorseAndEndsWhenOneIsSentOut) {
    FightLessons f;
    // The saved army includes a horse, so the battle loaded next has one while the puzzle is still
    // up.
    f.SaveCheckpoint(0, false, {SoldierType::Archer, SoldierType::HorseSwordsman_Silver});
    f.LoadBattle();
    f.Seconds(2);
    ASSERT_NE(f.Horse(), nullptr);
    EXPECT_FALSE(f.Saw(f.Hints(), "second_battle: message 5")) << "no horse can be sent out in the puzzle";
    f.Tap(test::kPanelPath + "RollButton");
    f.Seconds(0.6);
    // Discards the hints of the puzzle and the roll, so the exact list below holds only what
    // ending the turn brings.
    f.Hints();
    f.Tap(test::kPanelPath + "EndTurnButton");
    f.Seconds(1);
    // Compares the whole list, so an extra hint or another order fails as well.
    EXPECT_EQ(f.Hints(), (std::vector<std::string>{"second_battle: horse finger", "second_battle: message 5"}));
    engine::GameObject& world = *f.view().worldFingerGo;
    EXPECT_TRUE(world.ActiveInHierarchy());
    EXPECT_EQ(world.transform().Position(), f.Horse()->GetPosition()) << "over the horse";
    // Showing the lesson is not enough to finish it: the key stays 0 until a horse goes out.
    EXPECT_EQ(f.rt().prefs().GetInt("SecondPhaseFinished_Battle"), 0);

    // The tap sends the horse out, which has to hide the finger, close the message and store the
    // key within the same call, as no frame runs before the checks.
    f.Horse()->OnTap();
    EXPECT_FALSE(world.ActiveSelf());
    EXPECT_FALSE(f.view().IsMessagePanelOpen());
    EXPECT_EQ(f.rt().prefs().GetInt("SecondPhaseFinished_Battle"), 1) << "stored when a horse is sent out";
    EXPECT_TRUE(f.Hints().empty());
}

TEST(TutorialFightTest, AFightWithoutAHorseTeachesNothingOfHorses) {
    FightLessons f;
    // With an archer alone there is no horse to point at, so neither the message nor the finger
    // may appear.
    f.StartFight({SoldierType::Archer}, 1);
    EXPECT_FALSE(f.Saw(f.Hints(), "second_battle: message 5"));
    EXPECT_FALSE(f.view().worldFingerGo->ActiveSelf());
}

TEST(TutorialFightTest, TheCheckpointLessonComesWithTheCheckpointAndStaysReadableInThePuzzle) {
    FightLessons f;
    f.LoadBattle();
    f.Seconds(1);
    f.Hints();
    f.hub().GetWaveManager()->SaveWave();  // as the boss's death does
    EXPECT_EQ(f.Hints(), (std::vector<std::string>{"first_battle: message 8"}));
    EXPECT_EQ(f.view().messageText->text, f.tutorial().messageData.GetMessage(8));
    EXPECT_EQ(f.MessageAt(), *f.view().fieldMessagePosition);
    // Unlike the horse lesson, this one is stored as soon as it is shown.
    EXPECT_EQ(f.rt().prefs().GetInt("FirstPhaseFinished_Battle"), 1);
    // The panel's return must move the open message and not close it, as the field's place for
    // messages is no longer the right one.
    f.hub().GetPuzzlePanelManager()->MovePuzzlePanelUp();
    EXPECT_TRUE(f.view().IsMessagePanelOpen());
    EXPECT_NE(f.MessageAt(), *f.view().fieldMessagePosition) << "moved to where the puzzle leaves room";
    // A second save finds the lesson done. The list was last emptied before the panel moved, so
    // the check below also shows that moving the message counts as no new hint.
    f.hub().GetWaveManager()->SaveWave();
    EXPECT_TRUE(f.Hints().empty()) << "once";
}
