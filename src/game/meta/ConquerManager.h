// The conquest of the world map. The countries are conquered strictly in list order, one won
// battle each: at creation every country is coloured from its saved flag; on the menu's first
// frame a battle just won conquers the target country and moves the target and the level index on
// by one (both stop at the last country, where the game-finished panel shows), then the battle
// state's level index is reloaded from "LevelIndex".
//
// A saved "TargetCountry" or "LevelIndex" beyond the map (an old save, a shorter map) is clamped to
// the last country with a message on stderr; a map without countries has no target. The
// game-finished panel closes with its own button.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/ui/Button.h"
#include "game/meta/Country.h"

namespace game {

class TutorialManager;

class ConquerManager : public engine::ComponentOf<ConquerManager> {
public:
    engine::Handle<TutorialManager> tutorialManager;  // configured
    engine::Handle<engine::GameObject> loadingPanel;  // configured: hidden once a country is conquered
    engine::Handle<engine::GameObject> gameFinishedPanel;  // configured: shown after the last country
    engine::Handle<engine::Button> gameFinishedCloseButton;  // configured: lets the player close that panel
    engine::Color standartColor{1, 1, 1, 1};
    engine::Color conquredColor{1, 1, 1, 1};
    engine::Color targetedColor{1, 1, 1, 1};
    std::vector<engine::Handle<Country>> countries;  // in conquest order
    bool firstCountryConqured = false;
    int currentTargetCountryIndex = 0;

    // The target country, or null when the map has none.
    Country* GetTargetCountry() const;
    engine::Vec3 GetTargetCountryPosition() const;
    engine::Color GetTargetedColor() const { return targetedColor; }
    engine::Color GetStandartColor() const { return standartColor; }

    void CloseGameFinishedPanel();

    void OnCreate() override;
    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitCountries();
    void ConquerCountry();
    void SetLevelIndex();
    void ControlFirstConquer();
    int CountryCount() const { return static_cast<int>(countries.size()); }
    // `value` within the list positions, with a message when it was not.
    int ClampedToMap(int value, const char* key) const;
};

}  // namespace game
