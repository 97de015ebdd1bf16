// One country of the world map: its shape (an image whose colour is the country's map colour), its
// name label, its animator ("isConqured" raises the conquest flag, "isTargeted" pulses the target)
// and the flag planted on it once it is conquered.
#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Country : public engine::ComponentOf<Country> {
public:
    static constexpr float kConquerColorDelay = 1.0f;  // seconds before the conquered colour shows

    engine::Handle<engine::Animator> animator;       // configured
    engine::Handle<engine::Image> spriteRenderer;    // configured: the country's shape
    engine::Handle<engine::Text> countryNameText;    // configured
    int countryIndex = 0;                            // configured: the battlefield's identity of the country
    engine::Handle<engine::GameObject> flagGo;       // configured: the flag of a conquered country (may be none)

    int GetCountryIndex() const { return countryIndex; }
    const std::string& GetCountryName() const;
    // "isConqured" on (the flag rises), then after a second the conquered colour and no label.
    void ShowConquerEffect(engine::Color conquerColor);
    void ShowTargetEffect(bool canShow, engine::Color color);
    void ColorCountry(engine::Color color);
    void DisableCountryNameText();
    // A country conquered on an earlier visit: its colour, no label, its flag standing.
    void ShowConquered(engine::Color conquerColor);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Sequence ConquerSequence(engine::Color conquerColor);
    void ShowFlag();
};

}  // namespace game
