/*
 * Shows the stored conquest on the map and carries the level index over to BattleManager. OnCreate
 * colours the countries and OnFirstFrame plays the effect; both depend on BattleManager's won
 * flag, so it may be cleared only after both have read it. Countries are addressed by their
 * position in the list, the same position that numbers their saved flags.
 */
#include "game/meta/ConquerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/BattleManager.h"
#include "game/meta/Conquest.h"
#include "game/persistence/Global.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

Country* ConquerManager::GetTargetCountry() const {
    // Also covers an empty map, where clamping leaves the stored index unchanged and no position
    // is valid.
    if (currentTargetCountryIndex < 0 || currentTargetCountryIndex >= CountryCount()) return nullptr;
    return countries[currentTargetCountryIndex].Get();
}

// Without a target this returns a default Vec3, so a caller that must tell the difference has to
// check GetTargetCountry.
engine::Vec3 ConquerManager::GetTargetCountryPosition() const {
    const Country* target = GetTargetCountry();
    return target ? target->transform().Position() : engine::Vec3{};
}

void ConquerManager::OnCreate() {
    if (gameFinishedCloseButton) gameFinishedCloseButton->onClick.Subscribe(this, &ConquerManager::CloseGameFinishedPanel);
    InitCountries();
}

void ConquerManager::CloseGameFinishedPanel() {
    if (gameFinishedPanel) gameFinishedPanel->SetActive(false);
}

void ConquerManager::InitCountries() {
    engine::Preferences& prefs = runtime().prefs();
    currentTargetCountryIndex = Conquest::ClampedToMap(prefs.GetInt(Global::TargetCountryKey, 0), Global::TargetCountryKey, CountryCount());
    // The country a battle has just conquered looks as it did until its effect plays.
    const BattleManager* battle = BattleManager::Instance;
    // With positions 0 to 2 flagged after a win this is 2, so that country keeps the standard
    // colour until ShowConquest. The -1 matches no position, so every flagged country is then
    // shown as conquered.
    const int justConquered = battle && battle->IsBattleWon() ? Conquest::LastConquered(prefs, CountryCount()) : -1;
    for (int i = 0; i < CountryCount(); ++i) {
        Country* country = countries[i].Get();
        if (!country) continue;
        if (i != justConquered && prefs.GetInt(Global::ConquerKey(i), 0) == 1) country->ShowConquered(conquredColor);
        else country->ColorCountry(standartColor);
    }
}

void ConquerManager::OnFirstFrame() {
    BattleManager* battle = BattleManager::Instance;
    if (battle && battle->IsBattleWon()) {
        ShowConquest();
        // Clearing the flag after the effect keeps the next visit to the menu from playing it
        // again.
        battle->ForgetBattleWon();
    }
    if (battle)
        battle->SetCurrentLevelIndex(Conquest::ClampedToMap(runtime().prefs().GetInt(Global::LevelIndexKey, 0),
                                                            Global::LevelIndexKey, CountryCount()));
    ControlFirstConquer();
}

void ConquerManager::ShowConquest() {
    const int conquered = Conquest::LastConquered(runtime().prefs(), CountryCount());
    // No flagged country, which includes an empty map, gives -1 and must not reach the indexing
    // below.
    if (conquered < 0) return;
    if (Country* country = countries[conquered].Get()) country->ShowConquerEffect(conquredColor);
    if (conquered == CountryCount() - 1 && gameFinishedPanel) gameFinishedPanel->SetActive(true);
}

// Runs after ShowConquest on the first frame, but relies only on the stored first-conquest mark,
// so it acts on every menu start once that mark is 1.
void ConquerManager::ControlFirstConquer() {
    firstCountryConqured = runtime().prefs().GetInt(Global::FirstCountryConquredKey, 0) == 1;
    if (!firstCountryConqured) return;
    if (loadingPanel) loadingPanel->SetActive(false);
    if (tutorialManager) tutorialManager->ShowFingerMainMenu(0);
}

void ConquerManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(tutorialManager);
    map.Remap(loadingPanel);
    map.Remap(gameFinishedPanel);
    map.Remap(gameFinishedCloseButton);
    for (auto& c : countries) map.Remap(c);
}

}  // namespace game
