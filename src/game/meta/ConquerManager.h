// The world map's conquest as the main menu shows it. The victory has already stored the conquest
// (Conquest): at creation every country is coloured from its saved flag; on the menu's first frame
// after a battle just won, the country it conquered plays its conquer effect (and after the last
// country the game-finished panel shows), once; then the battle state's level index is reloaded
// from "LevelIndex". The menu writes nothing of the conquest.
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
    // The conquer effect of the battle just won, on the last country conquered.
    void ShowConquest();
    void ControlFirstConquer();
    int CountryCount() const { return static_cast<int>(countries.size()); }
};

}  // namespace game
