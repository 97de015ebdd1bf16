// A unit's flash when it is hit: its body's meshes light up white for a moment and fade back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

class HitFlash : public engine::ComponentOf<HitFlash> {
public:
    std::vector<engine::Handle<engine::MeshRenderer>> meshes;  // configured: the body's parts
    float strength = 0.55f;                                    // configured: overlay alpha at the hit
    float duration = 0.18f;                                    // configured: seconds to fade back

    void Flash();
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
