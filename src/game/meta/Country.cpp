/*
 * Paints a country through handles that may be empty, so a missing part drops its own effect and
 * leaves the rest working. A fresh conquest unfolds over time through a sequence, while one from
 * an earlier visit takes the same end look at once.
 */
#include "game/meta/Country.h"

#include "engine/core/GameObject.h"
#include "engine/scene/CloneMap.h"

namespace game {

const std::string& Country::GetCountryName() const {
    // The result is a reference, so a country without a label needs a string that outlives the
    // call.
    static const std::string none;
    return countryNameText ? countryNameText->text : none;
}

void Country::ShowConquerEffect(engine::Color conquerColor) {
    if (animator) animator->SetBool("isConqured", true);
    ShowFlag();
    StartSequence(ConquerSequence(conquerColor));
}

engine::Sequence Country::ConquerSequence(engine::Color conquerColor) {
    // A colour set during this wait, for example by ShowTargetEffect, is painted over when it
    // ends.
    co_await engine::Wait(kConquerColorDelay);
    ColorCountry(conquerColor);
    DisableCountryNameText();
}

void Country::ShowTargetEffect(bool canShow, engine::Color color) {
    if (animator) animator->SetBool("isTargeted", canShow);
    ColorCountry(color);
}

void Country::ColorCountry(engine::Color color) {
    if (spriteRenderer) spriteRenderer->color = color;
}

void Country::DisableCountryNameText() {
    if (countryNameText) countryNameText->gameObject().SetActive(false);
}

void Country::ShowConquered(engine::Color conquerColor) {
    ColorCountry(conquerColor);
    DisableCountryNameText();
    ShowFlag();
}

void Country::ShowFlag() {
    if (flagGo) flagGo->SetActive(true);
}

void Country::RemapReferences(const engine::CloneMap& map) {
    map.Remap(animator);
    map.Remap(spriteRenderer);
    map.Remap(countryNameText);
    map.Remap(flagGo);
}

}  // namespace game
