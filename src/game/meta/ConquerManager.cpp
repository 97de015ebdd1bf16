#include "game/meta/ConquerManager.h"

#include <iostream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/BattleManager.h"
#include "game/persistence/Global.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

Country* ConquerManager::GetTargetCountry() const {
    if (currentTargetCountryIndex < 0 || currentTargetCountryIndex >= CountryCount()) return nullptr;
    return countries[currentTargetCountryIndex].Get();
}

engine::Vec3 ConquerManager::GetTargetCountryPosition() const {
    const Country* target = GetTargetCountry();
    return target ? target->transform().Position() : engine::Vec3{};
}

int ConquerManager::ClampedToMap(int value, const char* key) const {
    const int last = CountryCount() - 1;
    if (last < 0 || (value >= 0 && value <= last)) return value;
    const int clamped = value < 0 ? 0 : last;
    std::cerr << "kingsroll: preference \"" << key << "\" = " << value << " lies outside the world map's "
              << CountryCount() << " countries (positions 0 to " << last << "): using " << clamped << "\n";
    return clamped;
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
    currentTargetCountryIndex = ClampedToMap(prefs.GetInt(Global::TargetCountryKey, 0), Global::TargetCountryKey);
    for (int i = 0; i < CountryCount(); ++i) {
        Country* country = countries[i].Get();
        if (!country) continue;
        if (prefs.GetInt(Global::ConquerKey(i), 0) == 1) country->ShowConquered(conquredColor);
        else country->ColorCountry(standartColor);
    }
}

void ConquerManager::OnFirstFrame() {
    BattleManager* battle = BattleManager::Instance;
    engine::Preferences& prefs = runtime().prefs();
    if (battle && battle->IsBattleWon()) {
        prefs.SetInt(Global::FirstCountryConquredKey, 1);
        ConquerCountry();
        SetLevelIndex();
        battle->SetIsBattleWon(false);
    }
    if (battle) battle->SetCurrentLevelIndex(ClampedToMap(prefs.GetInt(Global::LevelIndexKey, 0), Global::LevelIndexKey));
    ControlFirstConquer();
}

void ConquerManager::ConquerCountry() {
    if (CountryCount() == 0) return;
    engine::Preferences& prefs = runtime().prefs();
    prefs.SetInt(Global::ConquerKey(currentTargetCountryIndex), 1);
    if (Country* target = GetTargetCountry()) {
        runtime().trace().Emit("country_conquered",
                               {{"position", currentTargetCountryIndex}, {"name", target->GetCountryName()}});
        target->ShowConquerEffect(conquredColor);
    }
    if (currentTargetCountryIndex < CountryCount() - 1) ++currentTargetCountryIndex;
    prefs.SetInt(Global::TargetCountryKey, currentTargetCountryIndex);
}

void ConquerManager::SetLevelIndex() {
    BattleManager* battle = BattleManager::Instance;
    const int count = CountryCount();
    if (!battle || count == 0) return;
    const int won = ClampedToMap(battle->GetCurrentLevelIndex(), Global::LevelIndexKey);
    const int next = won < count - 1 ? won + 1 : won;
    runtime().prefs().SetInt(Global::LevelIndexKey, next);
    battle->SetCurrentLevelIndex(next);
    if (won == count - 1 && gameFinishedPanel) gameFinishedPanel->SetActive(true);
}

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
