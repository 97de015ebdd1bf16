// The puzzle panel between the phases: the end of the turn makes the battle camera live at once
// while the panel moves down; after the fight the puzzle camera is live again at once, the wave's
// reward is paid at once, and the next turn's cards come only when the panel is up, also when the
// next turn is ended before the panel has arrived.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraSystem.h"
#include "game/puzzle/PuzzleTurn.h"

using test::kFrame;
using test::PuzzleTurn;

namespace {
}

TEST(PuzzlePanelManagerTest, TheLiveCameraSwitchesAtOnceWhileThePanelMovesAndTheDealWaitsForThePanel) {
    PuzzleTurn f;
    game::PuzzlePanelManager& panel = *f.hub().GetPuzzlePanelManager();
    engine::CameraSystem& cameras = engine::CameraSystem::Of(f.rt());
    auto panelY = [&] { return panel.puzzlePanel->transform().LocalPosition().y; };
    const float up = panel.puzzlePanel_UpHolder->rect()->anchoredPosition.y;
    const float down = panel.puzzlePanel_DownHolder->rect()->anchoredPosition.y;
    f.DealAndRoll();
    EXPECT_EQ(cameras.LiveCamera(), panel.puzzleCamera.Get());
    EXPECT_EQ(panel.puzzleCamera->priority, game::PuzzlePanelManager::kLivePriority);
    EXPECT_EQ(panel.battleCamera->priority, game::PuzzlePanelManager::kStandbyPriority);

    f.Tap("EndTurnButton");
    EXPECT_EQ(cameras.LiveCamera(), panel.battleCamera.Get()) << "on the frame of the end of the turn";
    EXPECT_EQ(panel.puzzleCamera->priority, 9);
    EXPECT_EQ(panel.battleCamera->priority, 10);
    EXPECT_TRUE(panel.IsMoving());
    EXPECT_GT(panelY(), down + 1);
    f.Seconds(panel.panelMoveDuration + kFrame);
    EXPECT_FALSE(panel.IsMoving());
    EXPECT_NEAR(panelY(), down, 1e-3);

    // The fight's end brings the panel back up.
    f.Seconds(1);
    panel.MovePuzzlePanelUp();
    ASSERT_TRUE(panel.IsUp());
    const double rising = f.Now();
    EXPECT_EQ(cameras.LiveCamera(), panel.puzzleCamera.Get());
    EXPECT_EQ(panel.puzzleCamera->priority, 10);
    EXPECT_EQ(panel.battleCamera->priority, 9);
    const auto paid = f.Events("money_changed");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_NEAR(paid[0]["t"].get<double>(), rising, 1e-3) << "the reward is paid at once";
    EXPECT_EQ(f.Events("cards_dealt").size(), 1u) << "not before the panel is up";

    while (f.Events("cards_dealt").size() < 2 && f.Now() < rising + 2) f.Frames(1);
    const auto dealt = f.Events("cards_dealt");
    ASSERT_EQ(dealt.size(), 2u);
    EXPECT_NEAR(dealt[1]["t"].get<double>() - rising, panel.panelMoveDuration, 1.5 * kFrame);
    EXPECT_EQ(dealt[1]["turn"], 1);
    EXPECT_NEAR(panelY(), up, 1e-3);
    EXPECT_FALSE(f.special().IsDisabled()) << "turn 1 has a special roll";
}

// The roll button is back a second into the fight, and shows on the screen in the last moments of
// the panel's way up. The buttons take no press until the panel has arrived, but should a turn be
// rolled and ended anyway before then, the panel goes down again, and the next turn's cards must
// wait for it to come up again, not be dealt into the fight (and dealt a second time after it).
TEST(PuzzlePanelManagerTest, EndingATurnAsThePanelComesUpDealsNothingIntoTheFight) {
    PuzzleTurn f;
    game::PuzzlePanelManager& panel = *f.hub().GetPuzzlePanelManager();
    f.EndTurnAndBringThePanelUp(0.38);  // the roll button's centre is on the screen from about 0.36 s
    const engine::Vec2 roll = PuzzleTurn::At(*f.dice().rollButton);
    ASSERT_GT(roll.y, 0) << "on the screen";
    f.dice().RollDice();
    f.dice().EndTurn();
    ASSERT_EQ(f.Events("turn_ended").size(), 2u);
    ASSERT_TRUE(panel.IsMoving()) << "the panel had not arrived yet";

    std::vector<int> turns, dealtGoingDown;
    double cardsUpInTheFight = -1;
    size_t seen = f.Events("cards_dealt").size();
    const double fightEnds = f.Now() + 1;  // the panel is down by then; the fight's end raises it
    bool raised = false;
    for (double end = f.Now() + 5; f.Now() < end;) {
        f.Frames(1);
        if (!raised && f.Now() >= fightEnds) {
            panel.MovePuzzlePanelUp();
            raised = true;
        }
        const auto dealt = f.Events("cards_dealt");
        for (; seen < dealt.size(); ++seen) {
            turns.push_back(dealt[seen]["turn"].get<int>());
            if (!panel.IsUp()) dealtGoingDown.push_back(turns.back());
        }
        for (int i = 0; i < 6 && !panel.IsUp() && cardsUpInTheFight < 0; ++i)
            if (f.Card(i).IsCardGoActive()) cardsUpInTheFight = f.Now();
    }
    EXPECT_EQ(turns, std::vector<int>{2}) << "the turn after the one that was ended, once";
    EXPECT_TRUE(dealtGoingDown.empty()) << "turn " << dealtGoingDown.front() << " dealt with the panel going down";
    EXPECT_LT(cardsUpInTheFight, 0) << "cards up during the fight from " << cardsUpInTheFight << " s";
}
