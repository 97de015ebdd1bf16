/*
 * Dresses the battlefield once, at creation, from two sources: the look the dresser returns for
 * the country, and the country's configured colours. The look is applied first, and the colours
 * then fill in what it left, so a ground mesh from the look keeps its white tint.
 */
#include "game/battle/Playfield.h"

#include "engine/core/GameObject.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/BattleManager.h"

namespace game {

std::optional<Playfield::CountryInfo> Playfield::InfoFor(int countryIndex) const {
    std::optional<CountryInfo> found;
    // The loop runs on after a match, so a later entry for the same country wins.
    for (const CountryInfo& info : countryInfos)
        if (info.countryIndex == countryIndex) found = info;
    return found;
}

void Playfield::OnCreate() {
    const int country = BattleManager::Instance ? BattleManager::Instance->GetCountryIndex() : 0;
    const std::optional<FieldLook> look = dresser ? dresser(country) : std::nullopt;
    if (look) {
        if (planeMeshRenderer && look->ground) {
            planeMeshRenderer->mesh = look->ground;
            planeMeshRenderer->tint = {1, 1, 1, 1};
        }
        // Assigned even when the look has no scenery, which clears the mesh that was there.
        if (sceneryMeshRenderer) sceneryMeshRenderer->mesh = look->scenery;
        if (mainCamera) mainCamera->backgroundColor = look->haze;
    }
    const std::optional<CountryInfo> info = InfoFor(country);
    if (!info) return;
    if (planeMeshRenderer && !(look && look->ground)) planeMeshRenderer->tint = info->groundMaterial;
    // Mountains take their colour even when the ground came from a look.
    if (!mountainsParent) return;
    for (const auto& mountain : mountainsParent->Children())
        if (auto* renderer = mountain->GetComponent<engine::MeshRenderer>()) renderer->tint = info->mountainMaterial;
}

void Playfield::RemapReferences(const engine::CloneMap& map) {
    map.Remap(planeMeshRenderer);
    map.Remap(mountainsParent);
    map.Remap(sceneryMeshRenderer);
    map.Remap(mainCamera);
}

}  // namespace game
