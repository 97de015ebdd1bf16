// Units' shadows sized from their looks (see UnitShadow.h).
#include "scenes/UnitShadow.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/graphics/MeshRenderer.h"

namespace scenes {
namespace {
// The blob covers this share of the look's spread (arms and weapons reach past the body) and is
// never smaller than this across.
constexpr float kShareOfSpread = 1.15f;
constexpr float kLeastRoundness = 0.75f;
constexpr float kLeastSize = 0.3f;
// The share of the look's height whose shadow the blob is: low, so that it stays around the feet.
constexpr float kCastShare = 0.25f;
}  // namespace

engine::GroundShadow& AddUnitShadow(engine::GameObject& root, const BuiltFigure& figure) {
    const engine::Transform& base = root.transform();
    const engine::Quat back = base.Rotation().Inverse();
    const engine::Vec3 origin = base.Position();
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // The lit, shown parts; a look all of glow (a spell in flight) by all its parts.
    std::vector<const engine::MeshRenderer*> parts(figure.bodyRenderers.begin(), figure.bodyRenderers.end());
    if (parts.empty() && figure.model) {
        std::vector<const engine::GameObject*> open{figure.model};
        while (!open.empty()) {
            const engine::GameObject* o = open.back();
            open.pop_back();
            if (!o->ActiveSelf()) continue;
            if (const auto* r = o->GetComponent<engine::MeshRenderer>()) parts.push_back(r);
            for (const auto& child : o->Children()) open.push_back(child.get());
        }
    }
    for (const engine::MeshRenderer* r : parts) {
        if (!r->mesh || r->mesh->Vertices().empty()) continue;
        const engine::Vec3 a = r->mesh->BoundsMin(), b = r->mesh->BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
            const engine::Vec3 p = back * (r->transform().TransformPoint(local) - origin);
            lo[0] = std::min(lo[0], p.x);
            hi[0] = std::max(hi[0], p.x);
            lo[1] = std::min(lo[1], p.z);
            hi[1] = std::max(hi[1], p.z);
        }
    }
    auto& shadow = root.AddComponent<engine::GroundShadow>();
    if (lo[0] <= hi[0]) {
        // Rounded out a little, so that a flat look still stands on a blob that shows around it.
        const float across = std::max((hi[0] - lo[0]) * kShareOfSpread, kLeastSize);
        const float along = std::max((hi[1] - lo[1]) * kShareOfSpread, kLeastSize);
        shadow.size = {std::max(across, along * kLeastRoundness), std::max(along, across * kLeastRoundness)};
    }
    shadow.height = figure.top * kCastShare;
    return shadow;
}

}  // namespace scenes
