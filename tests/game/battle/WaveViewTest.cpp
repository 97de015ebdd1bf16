// The wave panel as each fight of a battle sees it, on the battle scene's own panel: the text, the
// numbers (or the boss picture) of the five markers, which markers and lines are filled, the line
// before the first marker and the checkpoint label.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/GameManager.h"
#include "game/battle/WaveManager.h"
#include "game/battle/WaveView.h"
#include "support/BattleFixture.h"

namespace {

// "Wave 7/14 | 6 7 B 8 9 | bg 11000 | lines 11000 | initial | checkpoint": "B" is the boss picture,
// "-" a hidden marker; the bits are the filled backgrounds and filled lines, marker 0 first; "x" a
// hidden line.
std::string Describe(const game::WaveView& v) {
    std::string labels, bg, lines;
    for (const auto& s : v.waveSteps) {
        const bool shown = s.itemBg->gameObject().ActiveSelf();
        labels += std::string(labels.empty() ? "" : " ") +
                  (!shown ? std::string("-") : s.bossIcon->gameObject().ActiveSelf() ? std::string("B") : s.waveText->text);
        bg += shown && s.itemBg->sprite == v.filledStepBg ? '1' : '0';
        lines += !s.lineImg->gameObject().ActiveSelf() ? 'x' : s.lineImg->color == v.filledLineColor ? '1' : '0';
    }
    std::string out = v.currentWaveText->text + " | " + labels + " | bg " + bg + " | lines " + lines;
    if (v.initialLine->gameObject().ActiveSelf()) out += " | initial";
    if (v.checkpointText->gameObject().ActiveSelf()) out += " | checkpoint";
    return out;
}

struct Fight {
    int counter;  // after the end-turn press
    bool boss;
    const char* panel;
};

void Expect(game::WaveView& view, int waves, int bossWave, bool hasBoss, const std::vector<Fight>& fights) {
    view.SetBossWave(bossWave, hasBoss);
    for (const Fight& f : fights) {
        view.SetWaveStep(f.counter, waves, f.boss);
        EXPECT_EQ(Describe(view), f.panel) << "counter " << f.counter << (f.boss ? " (boss)" : "");
    }
}

}  // namespace

TEST(WaveViewTest, FourteenWavesWithTheBossBeforeTheEighthReadOnThreePages) {
    test::BattleFixture f;
    f.LoadBattle();
    game::WaveView& view = *f.hub().GetWaveManager()->waveView;
    Expect(view, 14, 7, true,
           {{1, false, "Wave 1/14 | 1 2 3 4 5 | bg 10000 | lines 00000"},
            {2, false, "Wave 2/14 | 1 2 3 4 5 | bg 11000 | lines 10000"},
            {5, false, "Wave 5/14 | 1 2 3 4 5 | bg 11111 | lines 11110"},
            {6, false, "Wave 6/14 | 6 7 B 8 9 | bg 10000 | lines 00000 | initial | checkpoint"},
            {7, false, "Wave 7/14 | 6 7 B 8 9 | bg 11000 | lines 11000 | initial | checkpoint"},
            {7, true, "BOSS | 6 7 B 8 9 | bg 11100 | lines 11000 | initial | checkpoint"},
            {8, false, "Wave 8/14 | 6 7 B 8 9 | bg 11110 | lines 11100 | initial | checkpoint"},
            {9, false, "Wave 9/14 | 6 7 B 8 9 | bg 11111 | lines 11110 | initial | checkpoint"},
            {10, false, "Wave 10/14 | 10 11 12 13 14 | bg 10000 | lines 0000x | initial"},
            {14, false, "Wave 14/14 | 10 11 12 13 14 | bg 11111 | lines 1111x | initial"}});
}

TEST(WaveViewTest, ShorterLevelsShowTheirBossWhereItComesAndNoMarkerBeyondTheirLastFight) {
    test::BattleFixture f;
    f.LoadBattle();
    game::WaveView& view = *f.hub().GetWaveManager()->waveView;
    // The first level's shape: four waves, the boss before the third.
    Expect(view, 4, 2, true,
           {{1, false, "Wave 1/4 | 1 2 B 3 4 | bg 10000 | lines 0000x | checkpoint"},
            {2, false, "Wave 2/4 | 1 2 B 3 4 | bg 11000 | lines 1100x | checkpoint"},
            {2, true, "BOSS | 1 2 B 3 4 | bg 11100 | lines 1100x | checkpoint"},
            {3, false, "Wave 3/4 | 1 2 B 3 4 | bg 11110 | lines 1110x | checkpoint"},
            {4, false, "Wave 4/4 | 1 2 B 3 4 | bg 11111 | lines 1111x | checkpoint"}});
    // Two waves and no boss; then six waves with the boss first.
    Expect(view, 2, 0, false, {{2, false, "Wave 2/2 | 1 2 - - - | bg 11000 | lines 1xxxx"}});
    Expect(view, 6, 0, true,
           {{0, true, "BOSS | B 1 2 3 4 | bg 10000 | lines 00000 | checkpoint"},
            {6, false, "Wave 6/6 | 5 6 - - - | bg 11000 | lines 1xxxx | initial"}});
}

TEST(WaveViewTest, TheEndOfATurnAdvancesTheCounterAndSetsThePanelForTheFightThatStarted) {
    test::BattleFixture f;
    f.LoadBattle();
    game::WaveManager& waves = *f.hub().GetWaveManager();
    game::WaveView& view = *waves.waveView;
    EXPECT_FALSE(view.wavePanel->ActiveSelf()) << "hidden during the puzzle turn";
    waves.SetIsBossWave(false);
    waves.IncrementWaveCounter(4);
    EXPECT_EQ(waves.GetCurrentWaveCounter(), 1);
    EXPECT_EQ(view.currentWaveText->text, "Wave 1/4");
    waves.SetIsBossWave(true);
    waves.IncrementWaveCounter(4);
    EXPECT_EQ(waves.GetCurrentWaveCounter(), 1) << "the boss fight does not advance the counter";
    EXPECT_EQ(view.currentWaveText->text, "BOSS");
    waves.SetWavePanel(true);
    EXPECT_TRUE(view.wavePanel->ActiveSelf());
}
