/*
 * Fronts the army for the rest of the battle while keeping no soldiers of its own: recruiting,
 * removal and counting go to the soldier creator, and the file work goes to the army saver.
 * OnCreate has to run before Init, because Init recruits the saved soldiers onto the formation
 * that OnCreate builds. The distance questions walk the creator's live list in recruitment order
 * and measure from each soldier's current position. A missing creator reads as an empty army, and
 * a missing saver as nothing to load or save.
 */
#include "game/army/PlayerArmyManager.h"

#include <algorithm>
#include <iostream>

#include "engine/scene/CloneMap.h"

namespace game {
namespace {
// Gives GetSoldierList something lasting to refer to when there is no creator; a temporary would
// leave the caller with a dangling reference.
const std::vector<I_Soldier*> kNoSoldiers;
float Distance(engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::Distance(a, b); }
}  // namespace

void PlayerArmyManager::OnCreate() {
    if (soldierCreator) soldierCreator->InitSoldierList();
}

void PlayerArmyManager::Init(GameManager* manager) {
    gameManager = manager;
    if (king) king->SetGameManager(manager);
    if (!armySaver) return;
    armySaver->Init();
    // No result here ends the loading quietly and leaves the army as it was.
    const auto lines = armySaver->LoadArmyData();
    if (!lines) return;
    for (size_t i = 0; i < lines->size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const auto record = ArmySaver::ArmySaveData::CreateFromJSON((*lines)[i], lineNumber);
        if (!record) {
            std::cerr << "kingsroll: " << armySaver->SaveFilePath() << ":" << lineNumber
                      << ": not a saved soldier; skipped (the file is kept as it is)\n";
            continue;
        }
        // The list count, not the returned position, tells whether recruiting worked: a failed
        // recruit returns (0, 0, 0), which is also the place of the first centre point.
        const int before = soldierCreator ? soldierCreator->GetSoldierListCount() : 0;
        CreateSoldier(static_cast<SoldierType>(record->soldierType));
        if (soldierCreator && soldierCreator->GetSoldierListCount() == before)
            std::cerr << "kingsroll: " << armySaver->SaveFilePath() << ":" << lineNumber << ": a soldier of kind "
                      << record->soldierType
                      << " cannot be recruited (a kind the game does not have, or no room); skipped\n";
    }
}

engine::Vec3 PlayerArmyManager::CreateSoldier(SoldierType type) {
    return soldierCreator ? soldierCreator->SpawnSoldier(type, this, soldierCreationDuration) : engine::Vec3{};
}

void PlayerArmyManager::RemoveFromArmy(I_Soldier* soldier) {
    if (soldierCreator) soldierCreator->RemoveSoldier(soldier);
}

void PlayerArmyManager::RefreshSoldierList() {
    if (soldierCreator) soldierCreator->RefreshSoldierList();
}

// Hands over the whole army first and writes once at the end. Without a saver it returns true,
// since no write failed.
bool PlayerArmyManager::SaveArmy() {
    if (!armySaver) return true;
    for (I_Soldier* s : GetSoldierList())
        armySaver->SetArmyDataList(static_cast<int>(s->GetSoldierType()), s->GetPosition());
    return armySaver->SaveArmyData();
}

void PlayerArmyManager::ClearArmy() {
    if (armySaver) armySaver->DeleteSaveFile();
}

int PlayerArmyManager::GetSoldierListCount() const {
    return soldierCreator ? soldierCreator->GetSoldierListCount() : 0;
}

// The reference is to the creator's own list, so recruiting or removing a soldier while walking it
// breaks the iteration.
const std::vector<I_Soldier*>& PlayerArmyManager::GetSoldierList() const {
    return soldierCreator ? soldierCreator->GetSoldierList() : kNoSoldiers;
}

bool PlayerArmyManager::IsSoldierExistInDistance(engine::Vec3 position, float awarenessDistance) const {
    for (I_Soldier* s : GetSoldierList())
        if (Distance(s->GetPosition(), position) <= awarenessDistance) return true;
    return false;
}

I_Soldier* PlayerArmyManager::GetClosestSoldier(engine::Vec3 position, float detectionLimit) const {
    for (I_Soldier* s : GetSoldierList())
        if (Distance(s->GetPosition(), position) < detectionLimit) return s;
    return nullptr;
}

I_Soldier* PlayerArmyManager::GetClosestSoldier_2(engine::Vec3 position) const {
    const auto& list = GetSoldierList();
    if (list.empty()) return nullptr;
    I_Soldier* best = list.front();
    float bestDistance = Distance(best->GetPosition(), position);
    for (size_t i = 1; i < list.size(); ++i) {
        const float d = Distance(list[i]->GetPosition(), position);
        // Strictly less keeps the earlier soldier on a tie: with distances 7, 4, 4 the second
        // soldier is returned.
        if (d < bestDistance) {
            best = list[i];
            bestDistance = d;
        }
    }
    return best;
}

// Returns a separate vector, so the army's list may change while the caller walks the result; the
// soldiers themselves are still plain pointers that the caller does not own.
std::vector<I_Soldier*> PlayerArmyManager::GetSoldiersInDistance(engine::Vec3 position, float distance) const {
    std::vector<I_Soldier*> found;
    for (I_Soldier* s : GetSoldierList())
        if (Distance(s->GetPosition(), position) < distance && std::find(found.begin(), found.end(), s) == found.end())
            found.push_back(s);
    return found;
}

void PlayerArmyManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(king);
    map.Remap(soldierCreator);
    map.Remap(armySaver);
    for (auto& p : horsePathPoints) map.Remap(p);
}

}  // namespace game
