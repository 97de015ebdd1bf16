/*
 * Lets the King take damage, fall and lose the battle. DecreaseHealth feeds SoldierHealth, whose
 * OnDead event leads to Die; that asks the war manager whether defeat still counts, reports the
 * result and starts the delayed defeat sequence.
 */
#include "game/army/King.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/battle/WarManager.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"

namespace game {

// gameManager is neither copied nor remapped, so a cloned King has none until SetGameManager is
// called.
void King::RemapReferences(const engine::CloneMap& map) {
    map.Remap(soldierHealth);
    map.Remap(kingAnimation);
}

void King::OnCreate() {
    if (soldierHealth) soldierHealth->OnDead.Subscribe(this, &King::Die);
}

void King::OnFirstFrame() {
    if (soldierHealth) soldierHealth->SetInitialHealthAndArmourAmount();
}

void King::DecreaseHealth(float amount) {
    PlayerArmyManager* army = gameManager ? gameManager->GetPlayerArmyManager() : nullptr;
    // One soldier left is enough to shield the King; with no army to ask, the blow lands.
    if (!soldierHealth || (army && army->GetSoldierListCount() != 0)) return;
    soldierHealth->DecreaseCurrentHealthAmount(amount);
}

void King::Die() {
    // A fall once the last wave is beaten changes nothing: the battle is won.
    WarManager* war = gameManager ? gameManager->GetWarManager() : nullptr;
    // A refusal ends the fall before anything is reported or played. With no war manager the fall
    // goes ahead.
    if (war && !war->Decide(WarManager::Outcome::Lost)) return;
    if (gameManager) gameManager->ReportFight();
    runtime().trace().Emit("king_died");
    if (kingAnimation) kingAnimation->PlayDeathAnimation();
    StartSequence(DieSequence());
    if (gameManager) gameManager->ReportBattleFinished(false);
}

engine::Sequence King::DieSequence() {
    if (gameManager) {
        if (WarManager* war = gameManager->GetWarManager()) war->Invoke_OnDefeated();
        if (AudioManager* audio = gameManager->GetAudioManager()) audio->Play_SoundFx(SoundType::DEFEAT);
        if (HapticManager* haptics = gameManager->GetHapticManager()) haptics->VibratePeek();
    }
    co_await engine::Wait(kDefeatPanelDelay);
    // None of the managers fetched before the wait is held across it; they are looked up again
    // here.
    if (gameManager) {
        if (UI_Manager* ui = gameManager->GetUI_Manager()) ui->SetDefeat();
        if (WarManager* war = gameManager->GetWarManager()) war->SetIsDefeated(true);
    }
    runtime().tweens().Kill(gameObject());
}

}  // namespace game
