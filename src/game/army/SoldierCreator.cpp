/*
 * Places recruits on a grid of spawn points and frees those points when a unit leaves.
 * SpawnSoldier reads the footprint from the template, asks FindPlace for an anchor, instantiates
 * the unit, gives it its upgrades and marks the points that CoveredPoints lists. The unit's
 * locator remembers those indices, and RemoveSoldier uses them to clear the same points.
 * InitSoldierList must come first, since without spawn points no place is ever found.
 */
#include "game/army/SoldierCreator.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/services/JsonRecord.h"
#include "engine/navigation/NavAgent.h"
#include "game/army/PlayerArmyManager.h"
#include "game/army/SoldierAttack.h"
#include "game/army/SoldierHealth.h"
#include "game/army/SoldierLocator.h"
#include "game/battle/GameManager.h"
#include "game/flow/BattleManager.h"

namespace game {
namespace {
// Exact comparison: a footprint such as 1.5 x 1 matches no shape, so CoveredPoints returns nothing
// and the unit is not recruited.
bool Is(float value, float wanted) { return value == wanted; }
}  // namespace

// The battle manager is picked up once, here; if there is none at this moment, recruits keep their
// template's stats.
void SoldierCreator::InitSoldierList() {
    soldierList = {};
    battleManager = BattleManager::Instance;
    InitSpawnPointList();
}

// With 5 columns and a spacing of 2, index 7 is column 2 of row 1 and lies at x = 2, z = 2. The 60
// points then make 12 rows.
void SoldierCreator::InitSpawnPointList() {
    spawnPoints.clear();
    // At least one column, because the column and row below are found by dividing by this number.
    const int n = std::max(1, maxColumnCount);
    const float s = spaceBetweenUnits;
    for (int i = 0; i < kSpawnPointCount; ++i) {
        SpawnPoint p;
        const int column = i % n;
        const int row = i / n;
        float x = 0;
        switch (column) {
            case 0: x = 0; break;
            case 1: x = -s; break;
            case 2: x = s; break;
            case 3: x = -2 * s; break;
            case 4: x = 2 * s; break;
            // Columns past the fifth have no place of their own: they repeat the point before.
            default: x = spawnPoints.empty() ? 0 : spawnPoints.back().position.x; break;
        }
        p.columnIndex = column <= 4 ? column : 0;
        p.InitHolder({x, 0, static_cast<float>(row) * s});
        spawnPoints.push_back(p);
    }
}

// Adding n to an index gives the same column one row further on. With 5 columns, a 2 x 2 anchored
// at 0 covers 0, 5, 1, 2, 6 and 7; anchored at 3 it covers 3, 8, 1 and 6, because index minus 2 is
// the near column on the same side.
std::vector<int> SoldierCreator::CoveredPoints(int anchor, float width, float length) const {
    const int n = std::max(1, maxColumnCount);
    const int column = spawnPoints[static_cast<size_t>(anchor)].columnIndex;
    std::vector<int> covered;
    if (Is(width, 1) && Is(length, 1)) {
        covered = {anchor};
    } else if (Is(width, 1) && Is(length, 2)) {
        covered = {anchor, anchor + n};
    } else if (Is(width, 2) && Is(length, 2) && column == 0) {
        // The centre column with both of its neighbours, in two rows.
        covered = {anchor, anchor + n, anchor + 1, anchor + 2, anchor + n + 1, anchor + n + 2};
    } else if (Is(width, 2) && Is(length, 2) && (column == 3 || column == 4)) {
        // A far column with the near one on its side, in two rows.
        covered = {anchor, anchor + n, anchor - 2, anchor - 2 + n};
    }
    const int count = static_cast<int>(spawnPoints.size());
    // One point outside the formation rejects the whole placement: with 5 columns, a 1 x 2
    // anchored at 55 would need point 60, one past the end.
    for (int index : covered)
        if (index < 0 || index >= count) return {};
    return covered;
}

int SoldierCreator::FindPlace(float width, float length) const {
    const int count = static_cast<int>(spawnPoints.size());
    for (int i = 0; i < count; ++i) {
        const std::vector<int> covered = CoveredPoints(i, width, length);
        // The empty check matters, since none_of is true for an empty list and a forbidden anchor
        // would otherwise count as free.
        const bool free = !covered.empty() && std::none_of(covered.begin(), covered.end(), [&](int index) {
            return spawnPoints[static_cast<size_t>(index)].isFilled;
        });
        if (free) return i;
    }
    return -1;
}

// Template, footprint and room are checked before anything is instantiated, so a refusal at those
// steps leaves no object behind and no point filled.
engine::Vec3 SoldierCreator::SpawnSoldier(SoldierType type, PlayerArmyManager* playerArmyManager,
                                          float enableDuration) {
    const auto templateName = soldierData ? soldierData->GetSoldierTemplate(type) : std::nullopt;
    const engine::GameObject* original = templateName && templates ? templates(*templateName) : nullptr;
    const SoldierLocator* footprint = original ? original->GetComponent<SoldierLocator>() : nullptr;
    if (!footprint) return {};
    const float width = footprint->GetWidth(), length = footprint->GetLength();
    const int i = FindPlace(width, length);
    if (i < 0) return {};

    const SpawnPoint& anchor = spawnPoints[static_cast<size_t>(i)];
    // A larger unit stands on several points, so its origin is moved along z from the anchor by
    // the offset its template gives.
    const bool single = Is(width, 1) && Is(length, 1);
    const engine::Vec3 position =
        single ? anchor.position
               : engine::Vec3{anchor.position.x, 0, anchor.position.z + footprint->GetOriginOffset_z()};

    engine::GameObject& made = runtime().Instantiate(*original, &transform(), position, engine::Quat{});
    I_Soldier* unit = nullptr;
    // The unit is the first component that implements I_Soldier; an object without one is
    // destroyed again before it takes any point.
    for (const auto& c : made.Components())
        if ((unit = dynamic_cast<I_Soldier*>(c.get()))) break;
    if (!unit) {
        runtime().Destroy(made);
        return {};
    }
    unit->SetPlayerArmyManager(playerArmyManager);
    // The kind must be set before SetUpgradeAmounts, which finds the upgrade record by it.
    unit->SetSoldierType(type);
    SoldierLocator* locator = unit->GetSoldierLocator();
    if (locator) locator->InitSpawnPointIndices();
    SetUpgradeAmounts(*unit);
    if (std::find(soldierList.begin(), soldierList.end(), unit) == soldierList.end()) soldierList.push_back(unit);

    // Gives the same points FindPlace just found free, as none has been filled since.
    const std::vector<int> taken = CoveredPoints(i, width, length);
    for (int index : taken) {
        spawnPoints[static_cast<size_t>(index)].isFilled = true;
        if (locator) locator->AddToSpawnPointIndices(index);
    }

    TraceCreated(*unit, i);
    SoldierStatusSequence(enableDuration, *unit);
    return position;
}

// Called after the upgrades are applied, so the trace shows the stats the unit fights with; a
// missing component is written as 0.
void SoldierCreator::TraceCreated(I_Soldier& unit, int point) {
    engine::Trace& trace = runtime().trace();
    if (!trace.Enabled()) return;
    const SoldierAttack* attack = unit.GetSceneObject().GetComponent<SoldierAttack>();
    const SoldierHealth* health = unit.GetSceneObject().GetComponent<SoldierHealth>();
    trace.Emit("soldier_created", {{"soldierType", std::string(engine::EnumName(unit.GetSoldierType()))},
                                   {"point", point},
                                   {"healthAmount", engine::json::Float(health ? health->GetBaseHealthAmount() : 0.0f)},
                                   {"armourAmount", engine::json::Float(health ? health->GetBaseArmourAmount() : 0.0f)},
                                   {"damageAmount", engine::json::Float(attack ? attack->GetDamageAmount() : 0.0f)},
                                   {"attackSpeed", engine::json::Float(attack ? attack->GetAttackSpeed() : 0.0f)}});
}

// The first record of the unit's kind is used and the rest are ignored; empty records are passed
// over, and with no match the template's stats stay.
void SoldierCreator::SetUpgradeAmounts(I_Soldier& createdSoldier) {
    if (!battleManager) return;
    for (const auto& record : battleManager->GetUpgradeSaveDatas()) {
        if (!record || record->soldierType != static_cast<int>(createdSoldier.GetSoldierType())) continue;
        createdSoldier.SetBaseHealthAmount(record->healthAmount);
        createdSoldier.SetBaseArmourAmount(record->armourAmount);
        createdSoldier.SetDamageAmount(record->damageAmount);
        createdSoldier.SetAttackSpeed(record->attackSpeed);
        return;
    }
}

// Drops the unit to kRiseDepth and raises it to y = 0 over enableDuration, with its agent off so
// that navigation does not steer it meanwhile.
void SoldierCreator::SoldierStatusSequence(float enableDuration, I_Soldier& soldier) {
    engine::GameObject& object = soldier.GetSceneObject();
    engine::NavAgent* agent = object.GetComponent<engine::NavAgent>();
    if (agent) agent->SetEnabled(false);
    engine::Vec3 p = object.transform().Position();
    object.transform().SetPosition({p.x, kRiseDepth, p.z});
    // The callbacks run later, when the unit may already be gone, so they hold handles they can
    // test instead of raw pointers.
    engine::Handle<engine::NavAgent> agentHandle(agent);
    engine::Handle<engine::GameObject> objectHandle(object);
    runtime()
        .tweens()
        .Float(object, kRiseDepth, 0.0f, enableDuration,
               [objectHandle](float y) {
                   if (!objectHandle) return;
                   // x and z are read again at each step, so a sideways move made during the rise
                   // is kept.
                   engine::Vec3 at = objectHandle->transform().Position();
                   objectHandle->transform().SetPosition({at.x, y, at.z});
               })
        .OnComplete([agentHandle] {
            if (agentHandle) agentHandle->SetEnabled(true);
        });
}

// The radius is half the diagonal of the box plus one spacing. With points 0, 1 and 2 filled at a
// spacing of 2, the box runs from x = -2 to 2, the centre is (0, 0, 0) and the radius is 2 + 2 =
// 4.
SoldierCreator::Ground SoldierCreator::RanksGround() const {
    bool any = false;
    engine::Vec3 low, high;
    for (const SpawnPoint& p : spawnPoints) {
        if (!p.isFilled) continue;
        // The first filled point sets both corners; starting from the origin would stretch the box
        // to a place where nobody stands.
        low = any ? engine::Vec3{std::min(low.x, p.position.x), 0, std::min(low.z, p.position.z)} : p.position;
        high = any ? engine::Vec3{std::max(high.x, p.position.x), 0, std::max(high.z, p.position.z)} : p.position;
        any = true;
    }
    if (!any) return {};
    const engine::Vec3 half{(high.x - low.x) / 2, 0, (high.z - low.z) / 2};
    return {{low.x + half.x, 0, low.z + half.z}, half.Length() + spaceBetweenUnits};
}

// Takes the unit off the list and frees its points but does not destroy it. A soldier no longer
// listed is ignored, so a second call cannot free points that a newer unit has since taken.
void SoldierCreator::RemoveSoldier(I_Soldier* soldier) {
    auto it = std::find(soldierList.begin(), soldierList.end(), soldier);
    if (it == soldierList.end()) return;
    if (SoldierLocator* locator = soldier->GetSoldierLocator())
        for (int index : locator->GetSpawnPointIndices())
            if (index >= 0 && index < static_cast<int>(spawnPoints.size()))
                spawnPoints[static_cast<size_t>(index)].isFilled = false;
    soldierList.erase(it);
}

void SoldierCreator::RefreshSoldierList() {
    // Walks a copy, so the loop stays valid even if stopping a soldier changes the list.
    const auto soldiers = soldierList;
    for (I_Soldier* s : soldiers) s->StopSoldier();
}

}  // namespace game
