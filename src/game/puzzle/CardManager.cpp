/*
 * Deals the current turn's cards and sends the untaken ones back. A deal has two steps: every
 * place's card is hidden and the turn's cards get their soldier kind at once, then a sequence
 * folds them in one by one and fills in their faces. A flag spans the whole sequence, so a pause
 * between two cards still counts as dealing. Init has to supply the game manager before the first
 * deal, which otherwise does nothing.
 */
#include "game/puzzle/CardManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/settings/AudioManager.h"

namespace game {

CardManager::CardManager() { BindMethod("GetCardFromDeck", &CardManager::GetCardFromDeck); }

// Copies the configured fields only. The game manager and the dealing flag keep their defaults, so
// the copy needs its own Init.
CardManager::CardManager(const CardManager& o)
    : ComponentOf(o), foldInterval(o.foldInterval), deckOriginGo(o.deckOriginGo), soldierData(o.soldierData),
      cards(o.cards), worldCardSpawnPoints(o.worldCardSpawnPoints) {
    BindMethod("GetCardFromDeck", &CardManager::GetCardFromDeck);
}

void CardManager::OnFirstFrame() { Invoke("GetCardFromDeck", kFirstDealDelay); }

engine::Vec3 CardManager::DeckPosition() const {
    return deckOriginGo ? deckOriginGo->transform().Position() : engine::Vec3{};
}

void CardManager::GetCardFromDeck() {
    if (!gameManager || !gameManager->GetLevelManager()) return;
    const CardData* data = gameManager->GetLevelManager()->GetCardData();
    const int t = gameManager->GetTurnIndex();
    // The configuration check makes sure every turn a level reaches has its cards.
    if (!data || t < 0 || t >= static_cast<int>(data->cards.size())) return;
    InitAllCards(*data, t);
    nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
    const auto& infos = data->cards[static_cast<size_t>(t)].cardInfos;
    for (size_t i = 0; i < infos.size() && i < cards.size(); ++i)
        kinds.push_back(std::string(engine::EnumName(infos[i].soldierType)));
    runtime().trace().Emit("cards_dealt", {{"turn", t}, {"soldierTypes", kinds}});
    // Set before the sequence starts: set afterwards, it could overwrite the false that the
    // sequence writes at its end.
    dealing_ = true;
    StartSequence(CardFoldSequence(data, t));
}

void CardManager::InitAllCards(const CardData& currentCardData, int currentWaveCounter) {
    for (auto& card : cards)
        if (card) card->DisableCardGo();
    const auto& infos = currentCardData.cards[static_cast<size_t>(currentWaveCounter)].cardInfos;
    // The shorter list sets the limit: with two infos and three places, the third card stays
    // hidden.
    for (size_t i = 0; i < infos.size() && i < cards.size(); ++i)
        if (cards[i]) cards[i]->InitCard(gameManager, infos[i].soldierType);
}

engine::Sequence CardManager::CardFoldSequence(const CardData* currentCardData, int currentWaveCounter) {
    // This reference is held across the waits, so the card data has to outlive the sequence.
    const auto& infos = currentCardData->cards[static_cast<size_t>(currentWaveCounter)].cardInfos;
    for (size_t i = 0; i < infos.size(); ++i) {
        // The wait comes before the place is checked, so an empty place still costs its interval.
        // At 0.15 s the third card starts about 0.45 s after the deal.
        co_await engine::Wait(foldInterval);
        // The configuration check keeps the turn's cards within the card places.
        if (i >= cards.size() || !cards[i]) continue;
        Card& card = *cards[i];
        const engine::Vec3 target = card.transform().Position();
        card.Fold(static_cast<int>(i), DeckPosition(), target);
        if (soldierData) card.SetCardView(infos[i].GetNumberOfDiceSlots(), *currentCardData, currentWaveCounter, *soldierData);
        if (AudioManager* a = gameManager ? gameManager->GetAudioManager() : nullptr) a->Play_SoundFx(SoundType::CARDFOLD);
    }
    dealing_ = false;
}

bool CardManager::IsDealing() const {
    return dealing_ || std::any_of(cards.begin(), cards.end(), [](const auto& c) {
               return c && c->cardEffectGo && c->cardEffectGo->ActiveSelf();
           });
}

void CardManager::DeFoldCards() {
    // A card that was never folded in, is hidden or has been taken is left alone.
    for (auto& card : cards)
        if (card && card->IsFolded() && card->IsCardGoActive() && !card->HasTaken()) card->DeFold(card->GetFoldedCardPosition(), DeckPosition());
}

bool CardManager::IsThereActiveCard() const {
    return std::any_of(cards.begin(), cards.end(), [](const auto& c) { return c && c->IsCardGoActive() && !c->HasTaken(); });
}

engine::Vec3 CardManager::GetWorldCardSpawnPoint(int columnIndex) const {
    // A column outside the list gives the origin, which a caller cannot tell from a real point
    // there.
    if (columnIndex < 0 || columnIndex >= static_cast<int>(worldCardSpawnPoints.size())) return {};
    const auto& point = worldCardSpawnPoints[static_cast<size_t>(columnIndex)];
    return point ? point->transform().Position() : engine::Vec3{};
}

std::vector<Card*> CardManager::Cards() const {
    std::vector<Card*> out;
    for (const auto& c : cards)
        if (c) out.push_back(c.Get());
    return out;
}

void CardManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(deckOriginGo);
    for (auto& c : cards) map.Remap(c);
    for (auto& p : worldCardSpawnPoints) map.Remap(p);
}

}  // namespace game
