// The battle's one front for the player's army: recruits soldiers through the soldier creator
// (and recreates a saved army when a battle is continued), answers the enemies' questions about
// where soldiers are, holds the King and the mounted archers' patrol points, relays the two phase
// changes the cavalry obeys, and saves or clears the army file at the checkpoint and the victory.
//
// Distance rules: IsSoldierExistInDistance is inclusive (<=); GetClosestSoldier and
// GetSoldiersInDistance are strict (<), and GetClosestSoldier returns the first qualifying soldier
// in recruitment order, not the nearest; GetClosestSoldier_2 returns the nearest, ties to the
// earlier soldier.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/army/I_Soldier.h"
#include "game/army/King.h"
#include "game/army/SoldierCreator.h"
#include "game/persistence/ArmySaver.h"

namespace game {

class GameManager;

class PlayerArmyManager : public engine::ComponentOf<PlayerArmyManager> {
public:
    engine::Event<> OnCavalryComeBack;
    engine::Event<> OnCavalryCanMove;
    engine::Handle<King> king;                      // configured
    float soldierCreationDuration = 1.0f;           // configured
    engine::Handle<SoldierCreator> soldierCreator;  // configured
    engine::Handle<ArmySaver> armySaver;            // configured
    std::vector<engine::Handle<engine::GameObject>> horsePathPoints;  // configured
    GameManager* gameManager = nullptr;

    // Creates the soldier list and the formation.
    void OnCreate() override;
    // Takes the hub and recreates the soldiers of a saved army, in file order, packed from the
    // first free points; a line that cannot be read is skipped with a message on stderr.
    void Init(GameManager* manager);

    engine::Vec3 CreateSoldier(SoldierType type);
    void RemoveFromArmy(I_Soldier* soldier);
    void RefreshSoldierList();
    // Writes the army file (one line per soldier, in army order); false when it could not be written.
    bool SaveArmy();
    void ClearArmy();

    void OnCavalryCanMove_Invoke() { OnCavalryCanMove.Raise(); }
    void OnCavalryComeBack_Invoke() { OnCavalryComeBack.Raise(); }

    int GetSoldierListCount() const;
    float GetSoldierCreationDuration() const { return soldierCreationDuration; }
    GameManager* GetGameManager() const { return gameManager; }
    const std::vector<engine::Handle<engine::GameObject>>& GetHorsePathPoints() const { return horsePathPoints; }
    King* GetKing() const { return king.Get(); }
    engine::GameObject* GetKingGo() const { return king ? &king->gameObject() : nullptr; }
    const std::vector<I_Soldier*>& GetSoldierList() const;

    bool IsSoldierExistInDistance(engine::Vec3 position, float awarenessDistance) const;
    I_Soldier* GetClosestSoldier(engine::Vec3 position, float detectionLimit) const;
    I_Soldier* GetClosestSoldier_2(engine::Vec3 position) const;
    std::vector<I_Soldier*> GetSoldiersInDistance(engine::Vec3 position, float distance) const;

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
