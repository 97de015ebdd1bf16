/*
 * Slides the puzzle panel between its two holders and splits each phase change into a part done at
 * departure and a part done on arrival. The public moves set the up flag, start the slide through
 * MoveTo and swap the camera priorities; MoveTo then calls the matching arrival method when the
 * tween completes. A newer move replaces the one under way, so an interrupted move never runs its
 * arrival.
 */
#include "game/puzzle/PuzzlePanelManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/WaveManager.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/DiceManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

// If the panel, the holder or its rect is missing, nothing moves and the arrival work is not run,
// although the caller still switches the cameras.
void PuzzlePanelManager::MoveTo(const engine::Handle<engine::GameObject>& holder, void (PuzzlePanelManager::*arrived)()) {
    if (!puzzlePanel || !holder || !holder->rect()) return;
    const engine::Vec2 a = holder->rect()->anchoredPosition;
    moving_ = true;
    // A new phase cancels the move still under way (ending a turn while the panel comes up): the
    // old move's arrival must not deal cards into the fight.
    runtime().tweens().Kill(*puzzlePanel);
    // The tween may outlive this component, so the callback holds a handle and does nothing once
    // it is empty.
    engine::Handle<PuzzlePanelManager> self(this);
    runtime().tweens().LocalMove(puzzlePanel->transform(), {a.x, a.y, 0}, panelMoveDuration).OnComplete([self, arrived] {
        if (!self) return;
        // Cleared before the arrival method runs, so code called from there already sees the panel
        // at rest.
        self->moving_ = false;
        (self.Get()->*arrived)();
    });
}

void PuzzlePanelManager::MovePuzzlePanelDown() {
    // Set before the slide starts, so IsUp is false for the whole way down, not just from the
    // arrival.
    up_ = false;
    MoveTo(puzzlePanel_DownHolder, &PuzzlePanelManager::ArrivedDown);
    if (puzzleCamera) puzzleCamera->priority = kStandbyPriority;
    if (battleCamera) battleCamera->priority = kLivePriority;
}

void PuzzlePanelManager::ArrivedDown() {
    if (!gameManager) return;
    if (WaveManager* waves = gameManager->GetWaveManager()) waves->SetWavePanel(true);
    if (PlayerArmyManager* army = gameManager->GetPlayerArmyManager()) army->OnCavalryCanMove_Invoke();
    if (TutorialManager* t = gameManager->GetTutorialManager()) t->FightStarted();
}

void PuzzlePanelManager::MovePuzzlePanelUp() {
    up_ = true;
    MoveTo(puzzlePanel_UpHolder, &PuzzlePanelManager::ArrivedUp);
    if (gameManager && gameManager->GetWaveManager()) gameManager->GetWaveManager()->SetWaveMoney();
    if (TutorialManager* t = gameManager ? gameManager->GetTutorialManager() : nullptr) t->PuzzleTurnStarted();
    if (battleCamera) battleCamera->priority = kStandbyPriority;
    if (puzzleCamera) puzzleCamera->priority = kLivePriority;
}

void PuzzlePanelManager::ArrivedUp() {
    if (!gameManager) return;
    if (CardManager* cards = gameManager->GetCardManager()) cards->GetCardFromDeck();
    if (DiceManager* dice = gameManager->GetDiceManager()) {
        dice->DisableSpecialDiceSlot_2();
        dice->RemoveFromSavedDiceStore();
    }
    if (WaveManager* waves = gameManager->GetWaveManager()) waves->SetWavePanel(false);
    if (PlayerArmyManager* army = gameManager->GetPlayerArmyManager()) army->OnCavalryComeBack_Invoke();
}

// gameManager is not remapped here; Init supplies it.
void PuzzlePanelManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(puzzlePanel);
    map.Remap(puzzlePanel_UpHolder);
    map.Remap(puzzlePanel_DownHolder);
    map.Remap(puzzleCamera);
    map.Remap(battleCamera);
}

}  // namespace game
