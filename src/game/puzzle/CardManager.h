// Deals every puzzle turn's cards from the deck point onto the card places, one each `foldInterval`
// seconds (the first 0.25 s after the manager's first frame, later whenever the puzzle panel has come
// up), and sends the untaken ones back at the end of the turn. The i-th card of the turn's list goes
// to the i-th place.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"
#include "game/config/CardData.h"
#include "game/config/SoldierData.h"
#include "game/puzzle/Card.h"

namespace game {

class GameManager;

class CardManager : public engine::ComponentOf<CardManager> {
public:
    static constexpr float kFirstDealDelay = 0.25f;

    CardManager();
    CardManager(const CardManager& o);

    float foldInterval = 0.15f;                       // configured
    engine::Handle<engine::GameObject> deckOriginGo;  // configured
    const SoldierData* soldierData = nullptr;         // configured
    std::vector<engine::Handle<Card>> cards;          // configured, in dealing order
    std::vector<engine::Handle<engine::GameObject>> worldCardSpawnPoints;  // configured: one per column
    GameManager* gameManager = nullptr;

    void Init(GameManager* manager) { gameManager = manager; }
    void OnFirstFrame() override;
    void GetCardFromDeck();
    void DeFoldCards();
    // The turn's cards are still being dealt, or one of them still flies to its place or back.
    bool IsDealing() const;
    // Some card's face is shown and the card is not taken.
    bool IsThereActiveCard() const;
    const std::vector<engine::Handle<engine::GameObject>>& GetWorldCardSpawnPoints() const { return worldCardSpawnPoints; }
    // The world position of a column's spawn point (the origin for a column without one).
    engine::Vec3 GetWorldCardSpawnPoint(int columnIndex) const;
    // The dealt cards (the places whose card is on them, dealt this turn).
    std::vector<Card*> Cards() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitAllCards(const CardData& currentCardData, int currentWaveCounter);
    engine::Sequence CardFoldSequence(const CardData* currentCardData, int currentWaveCounter);
    engine::Vec3 DeckPosition() const;
    bool dealing_ = false;
};

}  // namespace game
