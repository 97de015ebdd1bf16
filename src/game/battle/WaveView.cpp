/*
 * Turns the wave counter into a row of step markers, with the boss fight slotted in among the
 * numbered waves. SetBossWave has to come before SetWaveStep, because the conversions between wave
 * numbers and fight positions depend on the boss place it stores. SetWaveStep finds the current
 * fight, derives the page from it and passes each marker to ShowStep, which sets its background,
 * number, boss icon and line.
 */
#include "game/battle/WaveView.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"

namespace game {
namespace {
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void WaveView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(wavePanel);
    map.Remap(currentWaveText);
    map.Remap(checkpointText);
    map.Remap(initialLine);
    for (WaveStep& s : waveSteps) {
        map.Remap(s.itemBg);
        map.Remap(s.bossIcon);
        map.Remap(s.lineImg);
        map.Remap(s.waveText);
    }
}

void WaveView::SetBossWave(int bossWaveIndex, bool hasBoss) {
    bossWaveIndex_ = bossWaveIndex;
    hasBoss_ = hasBoss;
}

void WaveView::SetWavePanel(bool status) {
    if (wavePanel) wavePanel->SetActive(status);
}

// With the boss at index 7, counter 7 gives wave 6 and position 6, the boss fight gives 7, and
// counter 8 gives wave 7, pushed on to position 8.
int WaveView::FightPosition(int currentWaveIndex, bool isBossWave) const {
    if (isBossWave) return bossWaveIndex_;
    const int wave = currentWaveIndex - 1;  // the index of the wave being fought
    return wave + (hasBoss_ && wave >= bossWaveIndex_ ? 1 : 0);
}

// Undoes the shift made by FightPosition: with the boss at 7, position 6 shows 7 and position 8
// shows 8, so the numbering runs on across the boss.
int WaveView::WaveNumberOf(int fight) const { return fight + 1 - (hasBoss_ && fight > bossWaveIndex_ ? 1 : 0); }

void WaveView::SetWaveStep(int currentWaveIndex, int totalWaveCount, bool isBossWave) {
    if (currentWaveText)
        currentWaveText->text = isBossWave ? std::string("BOSS")
                                           : "Wave " + std::to_string(currentWaveIndex) + "/" + std::to_string(totalWaveCount);
    // 14 waves and a boss make 15 fights. The minimum of 1 keeps the upper bound of the clamp
    // below from falling under 0 when there are no waves.
    const int fightCount = std::max(1, totalWaveCount + (hasBoss_ ? 1 : 0));
    const int fight = std::clamp(FightPosition(currentWaveIndex, isBossWave), 0, fightCount - 1);
    // Position 8 lands on page 1, slot 3, so that page starts at position 5.
    const int page = fight / kStepsPerPage;
    const int current = fight % kStepsPerPage;
    Show(initialLine.Get(), page > 0);
    // Hidden before the loop because ShowStep turns it on again when the boss marker is on this
    // page; hiding it afterwards would undo that.
    Show(checkpointText.Get(), false);
    // The line into the boss marker fills as soon as the fight before the boss starts.
    const bool bossNext = hasBoss_ && !isBossWave && fight + 1 == bossWaveIndex_;
    for (int i = 0; i < static_cast<int>(waveSteps.size()); ++i)
        ShowStep(waveSteps[static_cast<size_t>(i)], page * kStepsPerPage + i, fightCount, i <= current,
                 i < current || (i == current && bossNext));
}

void WaveView::ShowStep(WaveStep& step, int fight, int fightCount, bool reached, bool lineReached) {
    engine::Image* bg = step.itemBg.Get();
    Show(bg, fight < fightCount);
    // The parts are hidden one by one as well as the background, so none stays visible from an
    // earlier page.
    if (fight >= fightCount) {
        for (engine::Component* part : {static_cast<engine::Component*>(step.lineImg.Get()),
                                        static_cast<engine::Component*>(step.waveText.Get()),
                                        static_cast<engine::Component*>(step.bossIcon.Get())})
            Show(part, false);
        return;
    }
    if (bg) bg->sprite = reached ? filledStepBg : emptyStepBg;
    const bool boss = hasBoss_ && fight == bossWaveIndex_;
    Show(step.bossIcon.Get(), boss);
    Show(step.waveText.Get(), !boss);
    if (step.waveText) step.waveText->text = std::to_string(WaveNumberOf(fight));
    if (boss && checkpointText && bg) {
        // The label sits under the boss marker, wherever the boss comes on the page.
        checkpointText->gameObject().SetActive(true);
        engine::Transform& label = checkpointText->transform();
        const engine::Vec3 at = label.Position();
        label.SetPosition({bg->transform().Position().x, at.y, at.z});
    }
    if (engine::Image* line = step.lineImg.Get()) {
        // With 15 fights, position 14 is the last and gets no line.
        line->gameObject().SetActive(fight + 1 < fightCount);
        line->color = lineReached ? filledLineColor : emptyLineColor;
    }
}

}  // namespace game
