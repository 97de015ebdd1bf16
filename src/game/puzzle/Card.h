// One card place of the puzzle panel. A card is dealt onto its place (Fold: its flying copy
// turns over on the way from the deck), recruits one soldier kind and carries one or two dice
// slots. When all its slots are filled it is taken: it wiggles, flips away upwards and becomes a
// world card that recruits the soldier. At the end of the turn an untaken card flies back to the
// deck (DeFold).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/config/CardData.h"
#include "game/config/SoldierData.h"
#include "game/puzzle/CardView.h"

namespace game {

class GameManager;
class PoolManager;

class Card : public engine::ComponentOf<Card> {
public:
    static constexpr float kWiggleStep = 0.15f;
    static constexpr float kFlyUpDuration = 0.4f;
    static constexpr float kRowLift = 150.0f;

    engine::Handle<engine::GameObject> cardGo;        // configured: the face
    engine::Handle<engine::GameObject> cardEffectGo;  // configured: the flying copy
    engine::Handle<CardView> cardView;                // configured
    float foldDuration = 0.3f;                        // configured
    int columnIndex = 0;                              // configured
    int rowIndex = 0;                                 // configured
    bool hasTaken = false;
    bool isFolded = false;
    int cardIndex = 0;
    int numberOfActiveDiceSlots = 1;
    int filledSlotCounter = 0;
    SoldierType soldierType = SoldierType::Archer;
    GameManager* gameManager = nullptr;
    PoolManager* poolManager = nullptr;

    bool IsCardGoActive() const { return cardGo && cardGo->ActiveSelf(); }
    bool IsFolded() const { return isFolded; }
    bool HasTaken() const { return hasTaken; }
    SoldierType GetSoldierType() const { return soldierType; }
    engine::Vec3 GetFoldedCardPosition() const;
    void DisableCardGo();
    // One slot filled; the card is taken when all its slots are.
    void SetHasTaken();
    void InitCard(GameManager* manager, SoldierType type);
    void Fold(int index, engine::Vec3 sourcePos, engine::Vec3 targetPos);
    void DeFold(engine::Vec3 sourcePos, engine::Vec3 targetPos);
    void SetCardView(int numberOfDiceSlots, const CardData& cardData, int waveNumber, const SoldierData& soldierData);
    void ShowTakenEffect();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The flying copy from `sourcePos` to `targetPos`, turning to `turnTo`, with the face hidden;
    // `arrived` runs when it lands.
    void Fly(engine::Vec3 sourcePos, engine::Vec3 targetPos, engine::Vec3 turnTo, void (Card::*arrived)());
    void Folded();
    void DeFolded();
    void MoveCardToUp();
    bool flewUp_ = false;
};

}  // namespace game
