// Where the battle's units stand and go on the field, worked out from the battle's own data, so that
// the scenery can be kept off it:
//   the monsters' path  the band from Battle.json's enemies.leftBorder_X to rightBorder_X (where
//                       monsters enter and walk down), from the spawn line (spawnPoint_Z) to the
//                       King, widened on every side by a monster's reach;
//   soldier points      every point of the army's formation (the game's own SoldierCreator, from
//                       Battle.json's army values), each with a unit's room around it;
//   the King's spot     Battle.json's king.position, with room for the King and his foes;
//   horse points        the horse archers' patrol points (Cavalry.json).
// Positions are on the ground: (x, z) world units.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace scenes {

struct BattleValues;

class FieldLanes {
public:
    // How far a monster (or a boss, which enters on the band's middle) reaches past its path's
    // line, and the room kept around a soldier's point, the King and a patrol point.
    static constexpr float kMonsterReach = 1.5f;
    static constexpr float kKingRoom = 2.0f;
    static constexpr float kPatrolRoom = 1.5f;

    // A round place units need: its centre, its radius and what it is ("soldier point 12").
    struct Spot {
        engine::Vec2 at;
        float radius = 0;
        std::string what;
    };
    // An axis-aligned area of the ground, from (x0, z0) to (x1, z1).
    struct Area {
        float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    };

    static FieldLanes Of(const BattleValues& values, const std::vector<engine::Vec3>& horsePathPoints);

    // What of the lanes a circle on the ground would stand on ("the monsters' path", "the King's
    // spot", "soldier point 3", "horse point 1"), or an empty text when it keeps clear of them all.
    std::string Blocked(engine::Vec2 centre, float radius) const;
    // The same for every circle of `radius` whose centre lies in `area`.
    std::string Blocked(const Area& area, float radius) const;

    // The monsters' band (widened by their reach) and the room around the King: the part of the
    // field that must stay level.
    const Area& Band() const { return band_; }
    const std::vector<Spot>& Spots() const { return spots_; }
    engine::Vec2 King() const { return king_; }
    // The outline of the soldiers' points (where the army stands and treads the ground).
    const Area& Formation() const { return formation_; }

private:
    Area band_, formation_;
    engine::Vec2 king_;
    std::vector<Spot> spots_;
};

}  // namespace scenes
