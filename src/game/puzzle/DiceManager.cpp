/*
 * Runs the dice side of a puzzle turn. A roll takes dice from their pools, gives each a free tray
 * place and lists it as spawned; slots take dice off that list, and the end of the turn returns
 * the rest except the stored ones. The turn index picks the numbers from the level's dice data,
 * while a counter steps through the turn's special rolls. Ending the turn also resets those
 * counters, recalls the cards, starts the enemies and lowers the panel.
 */
#include "game/puzzle/DiceManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/battle/WaveManager.h"
#include "game/combat/PoolManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/puzzle/SpecialDiceSlot.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

DiceManager::DiceManager() { BindMethods(); }

// Copies configuration only; the spawned dice, the counters and the game manager are not taken
// over, so the copy needs its own Init.
DiceManager::DiceManager(const DiceManager& o)
    : ComponentOf(o), diceMoveDuration(o.diceMoveDuration), cardGroup(o.cardGroup), spawnPointHolder(o.spawnPointHolder),
      rollButton(o.rollButton), endTurnButton(o.endTurnButton), diceCreationArea(o.diceCreationArea),
      specialDiceSlot(o.specialDiceSlot), diceStore(o.diceStore), dicePositionHolders(o.dicePositionHolders) {
    BindMethods();
}

void DiceManager::BindMethods() { BindMethod("EnableRollButton", &DiceManager::EnableRollButton); }

void DiceManager::Init(GameManager* manager) {
    gameManager = manager;
    if (specialDiceSlot) specialDiceSlot->SetGameManager(manager);
    if (diceStore) diceStore->SetGameManager(manager);
    // Needs gameManager set above, since the turn's dice are looked up through it.
    DisableSpecialDiceSlot_2();
}

void DiceManager::OnFirstFrame() {
    if (TutorialManager* t = gameManager ? gameManager->GetTutorialManager() : nullptr) t->ShowFinger(0);
    spawnedDices = {};
    if (rollButton) rollButton->gameObject().SetActive(true);
    if (endTurnButton) endTurnButton->gameObject().SetActive(false);
    if (rollButton) rollButton->onClick.Subscribe(this, &DiceManager::PressRoll);
    if (endTurnButton) endTurnButton->onClick.Subscribe(this, &DiceManager::PressEndTurn);
    if (specialDiceSlot) specialDiceSlot->SetDiceNumberText();
}

// Null means nothing is carried, and then neither the vibration nor the tutorial is triggered.
void DiceManager::SetCurrentDice(Dice* dice) {
    currentDice = dice;
    if (!dice || !gameManager) return;
    if (HapticManager* h = gameManager->GetHapticManager()) h->VibratePop();
    if (TutorialManager* t = gameManager->GetTutorialManager()) t->DiePickedUp(dice->GetDiceNumber());
}

// An index outside the tray or an empty holder is ignored.
void DiceManager::ClearDiceHolderPosition(int index) {
    if (index >= 0 && index < static_cast<int>(dicePositionHolders.size()) && dicePositionHolders[static_cast<size_t>(index)])
        dicePositionHolders[static_cast<size_t>(index)]->ClearPosition();
}

// Takes the die off the list without despawning it or freeing its tray place.
void DiceManager::ForgetDice(const Dice& dice) {
    std::erase_if(spawnedDices, [&](const auto& h) { return h.Get() == &dice; });
}

// Null when there is no game manager, level or dice data, or the turn is out of range. A non-null
// result therefore implies gameManager is set, which both rollers rely on.
const DiceData::DiceWaveInfo* DiceManager::TurnDice() const {
    const DiceData* data = gameManager && gameManager->GetLevelManager() ? gameManager->GetLevelManager()->GetDiceData() : nullptr;
    const int turn = gameManager ? gameManager->GetTurnIndex() : 0;
    // The configuration check makes sure every turn a level reaches has its dice.
    if (!data || turn < 0 || turn >= static_cast<int>(data->dices.size())) return nullptr;
    return &data->dices[static_cast<size_t>(turn)];
}

// True only if the die got a tray place; only then is it listed.
bool DiceManager::SpawnDice(int number) {
    ObjectPool* pool = gameManager && gameManager->GetPoolManager() ? gameManager->GetPoolManager()->GetDicePool(number) : nullptr;
    if (!pool || !diceCreationArea) return false;
    engine::GameObject& o = pool->SpawnIntoCanvas(diceCreationArea->transform());
    Dice* dice = o.GetComponent<Dice>();
    if (!dice) return false;
    dice->SetDiceNumber(number);
    if (!LocateDice(*dice)) return false;
    // The pool may hand out a die that is still listed, so its old entry goes first to avoid a
    // duplicate.
    ForgetDice(*dice);
    spawnedDices.emplace_back(dice);
    return true;
}

// Places the die on a random free tray place. With no free place or no spawn point the die goes
// back to its pool and the result is false.
bool DiceManager::LocateDice(Dice& dice) {
    std::vector<int> free;
    for (size_t i = 0; i < dicePositionHolders.size(); ++i)
        if (dicePositionHolders[i] && !dicePositionHolders[i]->IsFilled()) free.push_back(static_cast<int>(i));
    // Also what lets the draw below end: it repeats until it hits a free place, so there must be
    // at least one.
    if (free.empty() || !spawnPointHolder) {
        Despawn(dice);
        return false;
    }
    const int count = static_cast<int>(dicePositionHolders.size());
    int index = 0;
    // With four places of which 0 and 2 are filled, it draws until it gets 1 or 3. The number of
    // random draws thus depends on how full the tray is.
    do {
        index = runtime().random().Range(0, count);
    } while (!dicePositionHolders[static_cast<size_t>(index)] || dicePositionHolders[static_cast<size_t>(index)]->IsFilled());
    DicePositionHolder& holder = *dicePositionHolders[static_cast<size_t>(index)];
    dice.InitDice(holder.GetPosition(), holder.GetEulerAngles(), this, *spawnPointHolder, index);
    // Filled right away, before the die lands, so that the second die of the same roll cannot get
    // this place.
    holder.FillPosition();
    if (TutorialManager* t = gameManager ? gameManager->GetTutorialManager() : nullptr) {
        // The finger goes where the die lands, measured from the lower left of the die's parent.
        engine::Transform* parent = dice.transform().Parent();
        engine::Vec3 at = holder.GetPosition();
        if (parent) {
            at = parent->InverseTransformPoint(at);
            // For a parent rect starting at (-200, -100), a die at local (30, 20) gives (230,
            // 120).
            if (const engine::RectTransform* r = parent->Rect()) at = at - engine::Vec3{r->LocalRect().x, r->LocalRect().y, 0};
        }
        t->ShowFinger({at.x, at.y, 0}, parent);
    }
    return true;
}

// The die's number picks the pool, so it must still be the one the die was spawned with.
void DiceManager::Despawn(Dice& dice) {
    if (ObjectPool* pool = gameManager && gameManager->GetPoolManager() ? gameManager->GetPoolManager()->GetDicePool(dice.GetDiceNumber()) : nullptr)
        pool->DeSpawn(dice.gameObject());
}

// The turn's normal roll. The second die is tried even if the first found no place, so placed
// ranges from 0 to 2.
void DiceManager::DiceRoller() {
    const DiceData::DiceWaveInfo* d = TurnDice();
    if (!d) return;
    int placed = SpawnDice(d->standartDiceInfo.dice_1_Number) ? 1 : 0;
    placed += SpawnDice(d->standartDiceInfo.dice_2_Number) ? 1 : 0;
    TraceRoll(d->standartDiceInfo.dice_1_Number, d->standartDiceInfo.dice_2_Number, false, placed);
    if (AudioManager* a = gameManager->GetAudioManager()) a->Play_SoundFx(SoundType::DICE);
}

void DiceManager::DiceRoller_Special() {
    // Paid back even if no roll follows below, so that an owed roll does not stay on the count.
    if (specialRollsOwed_ > 0) --specialRollsOwed_;
    const DiceData::DiceWaveInfo* d = TurnDice();
    if (!d) return;
    if (rollCounter < 0 || rollCounter >= static_cast<int>(d->diceInfos.size())) return;
    const DiceData::DiceInfo& roll = d->diceInfos[static_cast<size_t>(rollCounter)];
    int placed = SpawnDice(roll.dice_1_Number) ? 1 : 0;
    placed += SpawnDice(roll.dice_2_Number) ? 1 : 0;
    // Advanced before the slot check, which needs the number of rolls used. With two special rolls
    // the first leaves 1 and the slot stays on; the second leaves 2 and it is disabled.
    ++rollCounter;
    TraceRoll(roll.dice_1_Number, roll.dice_2_Number, true, placed);
    DisableSpecialDiceRollling(rollCounter, gameManager->GetTurnIndex());
    if (AudioManager* a = gameManager->GetAudioManager()) a->Play_SoundFx(SoundType::DICE);
}

void DiceManager::TraceRoll(int first, int second, bool special, int placed) {
    runtime().trace().Emit("dice_rolled", {{"numbers", {first, second}}, {"special", special}, {"placed", placed}});
}

void DiceManager::TraceDrop(const Dice& dice, const char* target, int card) {
    engine::Trace::Fields f = {{"number", dice.GetDiceNumber()}, {"target", target}};
    // A negative card means the drop has no card, and the field is left out.
    if (card >= 0) f["card"] = card;
    runtime().trace().Emit("die_dropped", f);
}

// Unlike SpawnDice this picks no tray place and does not run InitDice; the die's manager and home
// are left to the caller. Null if there is no pool, no creation area or no Dice component.
Dice* DiceManager::DiceRollerSavedStore(int diceNumber) {
    ObjectPool* pool = gameManager && gameManager->GetPoolManager() ? gameManager->GetPoolManager()->GetDicePool(diceNumber) : nullptr;
    if (!pool || !diceCreationArea) return nullptr;
    Dice* dice = pool->SpawnIntoCanvas(diceCreationArea->transform()).GetComponent<Dice>();
    if (!dice) return nullptr;
    dice->SetDiceNumber(diceNumber);
    ForgetDice(*dice);
    spawnedDices.emplace_back(dice);
    return dice;
}

// Clears the tray at the end of a turn. Stored dice stay listed for the next turn, and entries
// whose die no longer exists drop out.
void DiceManager::DeSpawnAllDices() {
    std::vector<engine::Handle<Dice>> kept;
    for (auto& h : spawnedDices) {
        Dice* dice = h.Get();
        if (!dice) continue;
        if (dice->IsStored()) {
            kept.push_back(h);
            continue;
        }
        ClearDiceHolderPosition(dice->GetLocationIndex());
        // A die a slot has taken is returned to its pool by that slot.
        if (!dice->IsAccepted()) Despawn(*dice);
    }
    // Replaced only after the loop, which is still walking the old list.
    spawnedDices = std::move(kept);
    currentDice = nullptr;
}

// Disables the special slot once no untaken card shows its face; without a card manager it stays
// as it is.
void DiceManager::DisableSpecialDiceSlot() {
    CardManager* cards = gameManager ? gameManager->GetCardManager() : nullptr;
    if (specialDiceSlot && cards && !cards->IsThereActiveCard()) specialDiceSlot->DisableDiceSlot();
}

// Disables the special slot for a turn whose data has no special rolls. Missing turn data changes
// nothing.
void DiceManager::DisableSpecialDiceSlot_2() {
    const DiceData::DiceWaveInfo* d = TurnDice();
    if (specialDiceSlot && d && d->diceInfos.empty()) specialDiceSlot->DisableDiceSlot();
}

bool DiceManager::IsTrayFull() const {
    // A missing holder counts as filled, in line with LocateDice, which never places a die there.
    return std::all_of(dicePositionHolders.begin(), dicePositionHolders.end(),
                       [](const auto& h) { return !h || h->IsFilled(); });
}

// Two separate reasons disable the slot: no room for another die, or the turn's special rolls used
// up. Nothing here enables it again.
void DiceManager::DisableSpecialDiceRollling(int counter, int currentWaveCounter) {
    if (!specialDiceSlot) return;
    if (IsTrayFull()) specialDiceSlot->DisableDiceSlot();
    const DiceData* data = gameManager && gameManager->GetLevelManager() ? gameManager->GetLevelManager()->GetDiceData() : nullptr;
    if (data && currentWaveCounter >= 0 && currentWaveCounter < static_cast<int>(data->dices.size()) &&
        counter >= static_cast<int>(data->dices[static_cast<size_t>(currentWaveCounter)].diceInfos.size()))
        specialDiceSlot->DisableDiceSlot();
}

void DiceManager::RemoveFromSavedDiceStore() {
    if (diceStore) diceStore->RemoveFromDiceStoreSaveData();
}
// With no store there is nothing to save, which counts as success.
bool DiceManager::SaveDiceStoreSaveData() { return !diceStore || diceStore->SaveDiceStore(); }
void DiceManager::ClearDiceStoreSaveData() {
    if (diceStore) diceStore->ClearDiceStoreSaveData();
}

// Without a panel the turn counts as in play; with one, it must be up and at rest.
bool DiceManager::IsTurnInPlay() const {
    const PuzzlePanelManager* panel = gameManager ? gameManager->GetPuzzlePanelManager() : nullptr;
    return !panel || (panel->IsUp() && !panel->IsMoving());
}

// Dice a slot has accepted and hidden dice do not count, even while a tween runs on them.
bool DiceManager::AreDiceFlying() const {
    return std::any_of(spawnedDices.begin(), spawnedDices.end(), [this](const auto& h) {
        const Dice* dice = h.Get();
        return dice && !dice->IsAccepted() && dice->gameObject().ActiveInHierarchy() &&
               runtime().tweens().IsTweening(dice->gameObject());
    });
}

int DiceManager::SpecialRollsLeft() const {
    const DiceData::DiceWaveInfo* d = TurnDice();
    if (!d) return 0;
    // Owed rolls count as already spent: three special rolls with one made and one owed leave 1.
    // The result never drops below 0.
    return std::max(0, static_cast<int>(d->diceInfos.size()) - rollCounter - specialRollsOwed_);
}

// Only the button press checks the panel; a direct call to RollDice does not.
void DiceManager::PressRoll() {
    if (IsTurnInPlay()) RollDice();
}

// A press while the panel moves or a die still flies is dropped, not kept for later.
void DiceManager::PressEndTurn() {
    if (IsTurnInPlay() && !AreDiceFlying()) EndTurn();
}

// Swaps the buttons even when the turn has no dice data, so the turn can still be ended.
void DiceManager::RollDice() {
    DiceRoller();
    if (rollButton) rollButton->gameObject().SetActive(false);
    if (endTurnButton) endTurnButton->gameObject().SetActive(true);
}

void DiceManager::EnableRollButton() {
    if (rollButton) rollButton->gameObject().SetActive(true);
    if (endTurnButton) endTurnButton->gameObject().SetActive(false);
}

// Closes the turn: dice and counters first, then cards, enemies, wave count and panel.
void DiceManager::EndTurn() {
    runtime().trace().Emit("turn_ended", {{"turn", gameManager ? gameManager->GetTurnIndex() : 0}});
    ++turnsEnded_;
    DeSpawnAllDices();
    // The next turn's special rolls start again from the first entry of its own list.
    rollCounter = 0;
    specialRollsOwed_ = 0;
    if (specialDiceSlot) specialDiceSlot->RefreshDiceSlot();
    // Without a game manager only the dice, the counters and the special slot are reset.
    if (!gameManager) return;
    if (CardManager* cards = gameManager->GetCardManager()) cards->DeFoldCards();
    EnemyManager* enemies = gameManager->GetEnemyManager();
    if (enemies) enemies->StartEnemySpawning();
    // The wave count is read after spawning has been started, and is 0 without an enemy manager.
    if (WaveManager* waves = gameManager->GetWaveManager()) waves->IncrementWaveCounter(enemies ? enemies->GetEnemyWaveCount() : 0);
    if (PuzzlePanelManager* panel = gameManager->GetPuzzlePanelManager()) panel->MovePuzzlePanelDown();
    if (TutorialManager* t = gameManager->GetTutorialManager()) t->HideFingerAndMessagePanel();
    // The roll button returns only after the delay, while the end button is hidden at once; in
    // between neither can be pressed.
    Invoke("EnableRollButton", kRollButtonDelay);
    if (endTurnButton) endTurnButton->gameObject().SetActive(false);
}

// Leaves out entries whose die no longer exists. The raw pointers do not keep the dice alive, so
// they should not be stored.
std::vector<Dice*> DiceManager::SpawnedDices() const {
    std::vector<Dice*> out;
    for (const auto& h : spawnedDices)
        if (h) out.push_back(h.Get());
    return out;
}

// Points the configured handles at the clone's own objects. The list of spawned dice is not
// remapped, as the copy starts without one.
void DiceManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(cardGroup);
    map.Remap(spawnPointHolder);
    map.Remap(rollButton);
    map.Remap(endTurnButton);
    map.Remap(diceCreationArea);
    map.Remap(specialDiceSlot);
    map.Remap(diceStore);
    for (auto& h : dicePositionHolders) map.Remap(h);
}

}  // namespace game
