// The battle's lanes on the field (see FieldLanes.h).
#include "scenes/FieldLanes.h"

#include <algorithm>
#include <cmath>

#include "game/army/SoldierCreator.h"
#include "scenes/BattleValues.h"

namespace scenes {
namespace {
// The distance from `p` to the nearest point of `a` (0 inside it).
float DistanceTo(const FieldLanes::Area& a, engine::Vec2 p) {
    const float dx = std::max({a.x0 - p.x, 0.0f, p.x - a.x1});
    const float dz = std::max({a.z0 - p.y, 0.0f, p.y - a.z1});
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

FieldLanes FieldLanes::Of(const BattleValues& values, const std::vector<engine::Vec3>& horsePathPoints) {
    FieldLanes lanes;
    lanes.king_ = {values.kingPosition.x, values.kingPosition.z};
    const float spawn = static_cast<float>(values.spawnPoint_Z);
    lanes.band_ = {
        static_cast<float>(values.leftBorder_X) - kMonsterReach, std::min(lanes.king_.y, spawn) - kMonsterReach,
        static_cast<float>(values.rightBorder_X) + kMonsterReach, std::max(lanes.king_.y, spawn) + kMonsterReach};
    lanes.spots_.push_back({lanes.king_, kKingRoom, "the King's spot"});
    // The formation as the army makes it (its manager builds it at its creation the same way).
    game::SoldierCreator formation;
    formation.maxColumnCount = values.maxColumnCount;
    formation.spaceBetweenUnits = values.spaceBetweenUnits;
    formation.InitSoldierList();
    lanes.formation_ = {lanes.king_.x, lanes.king_.y, lanes.king_.x, lanes.king_.y};
    for (std::size_t i = 0; i < formation.spawnPoints.size(); ++i) {
        const engine::Vec3 p = formation.spawnPoints[i].position;
        if (i == 0) lanes.formation_ = {p.x, p.z, p.x, p.z};
        lanes.formation_ = {std::min(lanes.formation_.x0, p.x), std::min(lanes.formation_.z0, p.z),
                            std::max(lanes.formation_.x1, p.x), std::max(lanes.formation_.z1, p.z)};
        lanes.spots_.push_back(
            {{p.x, p.z}, values.spaceBetweenUnits * 0.5f + kMonsterReach * 0.5f, "soldier point " + std::to_string(i)});
    }
    for (std::size_t i = 0; i < horsePathPoints.size(); ++i)
        lanes.spots_.push_back(
            {{horsePathPoints[i].x, horsePathPoints[i].z}, kPatrolRoom, "horse point " + std::to_string(i)});
    return lanes;
}

std::string FieldLanes::Blocked(engine::Vec2 centre, float radius) const {
    return Blocked(Area{centre.x, centre.y, centre.x, centre.y}, radius);
}

std::string FieldLanes::Blocked(const Area& area, float radius) const {
    // The spots first: a soldier's point or the King's spot says more than the band around it.
    for (const Spot& s : spots_)
        if (DistanceTo(area, s.at) < s.radius + radius) return s.what;
    const Area grown{area.x0 - radius, area.z0 - radius, area.x1 + radius, area.z1 + radius};
    if (grown.x0 < band_.x1 && grown.x1 > band_.x0 && grown.z0 < band_.z1 && grown.z1 > band_.z0)
        return "the monsters' path";
    return {};
}

}  // namespace scenes
