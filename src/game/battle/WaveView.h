// The wave progress panel shown during fights: "Wave " n "/" total (or "BOSS" during the boss
// fight) over a row of five step markers joined by lines.
//
// The markers show the battle's fights five at a time, in the order they are fought: the waves,
// with the boss fight between the wave before it and the wave it comes before. For the layout the
// panel was drawn for (at most 14 waves, the boss before wave index 7) the three pages read 1-5,
// 6 7 boss 8 9, and 10-14. The fight being fought and every fight before it on its page get the
// filled background, the lines from the earlier ones to the next marker are filled (and the line
// into the boss marker from the fight before the boss), the rest are empty; the boss marker shows the boss picture instead of a number, with the checkpoint label under
// it. A line leading to no further fight is hidden, and so is a marker of no fight (a short level's
// last page); the line before the first marker shows from the second page on.
//
// The panel is set for the fight that has just started (SetWaveStep, at the end-turn press), so a
// continued battle shows nothing of its earlier waves until its first fight.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class WaveView : public engine::ComponentOf<WaveView> {
public:
    static constexpr int kStepsPerPage = 5;

    struct WaveStep {
        engine::Handle<engine::Image> itemBg;    // the marker's background
        engine::Handle<engine::Image> bossIcon;  // shown instead of the number on the boss marker
        engine::Handle<engine::Image> lineImg;   // the line from this marker to the next one
        engine::Handle<engine::Text> waveText;   // the marker's wave number
    };

    engine::Handle<engine::GameObject> wavePanel;
    engine::Handle<engine::Text> currentWaveText;
    engine::Handle<engine::Text> checkpointText;
    engine::Handle<engine::Image> initialLine;
    std::string emptyStepBg;  // sprites
    std::string filledStepBg;
    engine::Color emptyLineColor{1, 1, 1, 0.35f};
    engine::Color filledLineColor{1, 0.8f, 0.2f, 1};
    std::vector<WaveStep> waveSteps;

    // Where the boss fight comes: before the wave at this index, when the level has one.
    void SetBossWave(int bossWaveIndex, bool hasBoss);
    void SetWavePanel(bool status);
    // `currentWaveIndex` is the counter after the end-turn press: during a regular fight the 1-based
    // number of the wave being fought, during the boss fight the boss wave's index.
    void SetWaveStep(int currentWaveIndex, int totalWaveCount, bool isBossWave);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The fight's place in the battle's order of fights, 0-based.
    int FightPosition(int currentWaveIndex, bool isBossWave) const;
    // The wave number a fight shows (the boss fight shows none).
    int WaveNumberOf(int fight) const;
    void ShowStep(WaveStep& step, int fight, int fightCount, bool reached, bool lineReached);

    int bossWaveIndex_ = 0;
    bool hasBoss_ = false;
};

}  // namespace game
