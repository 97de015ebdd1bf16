// Recruits soldiers onto the army's formation and keeps the list of living soldiers. The formation
// is 60 spawn points in rows of `maxColumnCount`, each row filled from the centre outward (centre,
// left, right, far left, far right); a unit takes the first place where every point its footprint
// (1 x 1, 1 x 2 or 2 x 2) covers is free, is given the player's upgraded stats for its kind and
// rises out of the ground. A dead unit's points are free again.
//
// The ranks' ground is the circle around the box of the filled points, one spacing wider: what
// stands there is the army at its places. The formation leaves no gap a horse fits through, so a
// horse crosses its ranks to leave its place and to take it again (CavalryUnit).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "game/army/I_Soldier.h"
#include "game/config/SoldierData.h"

namespace game {

class BattleManager;
class PlayerArmyManager;

class SoldierCreator : public engine::ComponentOf<SoldierCreator> {
public:
    static constexpr int kSpawnPointCount = 60;
    static constexpr float kRiseDepth = -5.0f;

    struct SpawnPoint {
        bool isFilled = false;
        int columnIndex = 0;  // 0 centre, 1 left, 2 right, 3 far left, 4 far right
        engine::Vec3 position;
        void InitHolder(engine::Vec3 p) { position = p; }
    };
    // The template object of a kind's template name (the scene's templates); null when none.
    using TemplateLookup = std::function<const engine::GameObject*(const std::string& name)>;

    int maxColumnCount = 5;        // configured
    float spaceBetweenUnits = 2;   // configured
    const SoldierData* soldierData = nullptr;  // configured
    TemplateLookup templates;      // configured: how template names become objects
    std::vector<SpawnPoint> spawnPoints;
    BattleManager* battleManager = nullptr;
    std::vector<I_Soldier*> soldierList;

    struct Ground {
        engine::Vec3 centre;
        float radius = 0;  // 0: no point is filled
    };

    // Creates the empty soldier list and the formation (the army manager calls it at its creation).
    void InitSoldierList();
    // The new unit's world position, or (0, 0, 0) when nothing was recruited (no template, no room).
    engine::Vec3 SpawnSoldier(SoldierType type, PlayerArmyManager* playerArmyManager, float enableDuration);
    void RemoveSoldier(I_Soldier* soldier);
    void RefreshSoldierList();
    int GetSoldierListCount() const { return static_cast<int>(soldierList.size()); }
    // The ground the ranks stand on (see above).
    Ground RanksGround() const;
    const std::vector<I_Soldier*>& GetSoldierList() const { return soldierList; }

private:
    void InitSpawnPointList();
    // The points a unit of the footprint anchored at `anchor` stands on, anchor first; none when it
    // cannot anchor there (a 2 x 2 only anchors in the centre or a far column, and every point must
    // lie in the formation).
    std::vector<int> CoveredPoints(int anchor, float width, float length) const;
    // The first anchor index whose every covered point is free, or -1.
    int FindPlace(float width, float length) const;
    void SetUpgradeAmounts(I_Soldier& createdSoldier);
    // "soldier_created": the kind, its anchor point and the stats it was given.
    void TraceCreated(I_Soldier& unit, int point);
    void SoldierStatusSequence(float enableDuration, I_Soldier& soldier);
};

}  // namespace game
