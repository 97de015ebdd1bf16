// What the puzzle's scene tests share: the battle loaded at a chosen turn of level 0, the turn's
// dice, cards and slots reached through the hub, the screen point of any element, drops made with
// the pointer, and the trace read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"
#include "game/battle/WaveManager.h"
#include "game/combat/PoolManager.h"
#include "game/puzzle/Card.h"
#include "game/puzzle/CardDiceSlot.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/puzzle/SpecialDiceSlot.h"
#include "support/BattleFixture.h"

namespace test {

// One step of the game's fixed clock.
inline constexpr double kFrame = 1.0 / 60;

// Shipped level 0, whose boss comes before wave 2:
//   turn 0  cards Archer 3, Swordsman 4, Spearman 6; dice 3 and 5; no special roll
//   turn 1  cards Archer 2, Swordsman 5, Spearman exactly 4, Axeman 3; dice 6 and 2; special 4 and 3
//   turn 2  cards Archer 3, Swordsman 4, Axeman exactly 5, Spearman 2 + 4, HorseArcher_Silver
//           exactly 6 + 1; dice 5 and 5; special 6 and 1, then 3 and 4
//   turn 3  cards Archer 4, Swordsman 2, Axeman exactly 6, Spearman 5, HorseArcher_Silver exactly
//           2 + 4; dice 4 and 6; special 5 and 2
struct PuzzleTurn : BattleFixture {
    // The deal begins 0.25 s after the first frame; with up to six cards 0.15 s apart and the
    // 0.3 s flight, every card has landed by then.
    static constexpr double kDealt = 1.6;
    // The dice fly in for 0.3 s.
    static constexpr double kRolled = 0.4;

    // The battle continued at `turn` (with one archer): the saved wave counter, and from turn 3 on
    // the boss beaten.
    explicit PuzzleTurn(int turn = 0, std::uint64_t seed = 1) : BattleFixture(seed) {
        const int bossWave = 2;
        if (turn > 0) SaveCheckpoint(turn <= bossWave ? turn : turn - 1, turn > bossWave);
        LoadBattle();
    }

    // Plays turn 0 with these cards and dice instead of the shipped ones. Call it before the deal
    // (right after the fixture is made); the special slot is locked or not as at a turn's start.
    void UseTurn(const std::vector<game::CardData::CardInfo>& cardInfos, const game::DiceData::DiceWaveInfo& turnDice) {
        game::LevelManager& level = *hub().GetLevelManager();
        custom_ = *level.levelData;
        game::LevelData::InnerLevelData& inner = custom_.levels.at(0);
        auto cardData = std::make_shared<game::CardData>(*inner.cardData);
        cardData->cards.at(0).cardInfos = cardInfos;
        inner.cardData = cardData;
        auto diceData = std::make_shared<game::DiceData>(*inner.diceData);
        diceData->dices.at(0) = turnDice;
        inner.diceData = diceData;
        level.levelData = &custom_;
        special().RefreshDiceSlot();
        dice().DisableSpecialDiceSlot_2();
    }
    static game::CardData::CardInfo Plain(game::SoldierType type, int index, int first, int second = 0) {
        game::CardData::CardInfo info;
        info.soldierType = type;
        info.cardIndex = index;
        info.dice_1_Number = first;
        info.dice_2_Number = second;
        return info;
    }

    game::DiceManager& dice() { return *hub().GetDiceManager(); }
    game::CardManager& cards() { return *hub().GetCardManager(); }
    game::PoolManager& pools() { return *hub().GetPoolManager(); }
    game::SpecialDiceSlot& special() { return *dice().specialDiceSlot; }
    game::Card& Card(int i) { return *cards().cards.at(static_cast<size_t>(i)); }
    game::CardDiceSlot& Slot(int card, int slot) {
        game::CardView& view = *Card(card).cardView;
        return slot == 0 ? *view.dice_1_Slot : *view.dice_2_Slot;
    }

    void Deal() { Seconds(kDealt); }
    void Roll() {
        Tap("RollButton");
        Seconds(kRolled);
    }
    void DealAndRoll() {
        Deal();
        Roll();
    }
    // A turn dealt, rolled and ended; a second into the fight the panel comes up, as the fight's
    // end brings it, and is `seconds` on its way.
    void EndTurnAndBringThePanelUp(double seconds) {
        DealAndRoll();
        Tap("EndTurnButton");
        Seconds(1);
        hub().GetPuzzlePanelManager()->MovePuzzlePanelUp();
        Seconds(seconds);
    }

    // The dice of the turn resting on the tray (not taken by a slot).
    std::vector<game::Dice*> TrayDice() {
        std::vector<game::Dice*> out;
        for (game::Dice* d : dice().SpawnedDices())
            if (!d->IsAccepted() && d->gameObject().ActiveInHierarchy()) out.push_back(d);
        return out;
    }
    // The first die of that number on the tray; fails the test when there is none.
    game::Dice* Die(int number) {
        for (game::Dice* d : TrayDice())
            if (d->GetDiceNumber() == number) return d;
        ADD_FAILURE() << "no die " << number << " on the tray";
        return nullptr;
    }

    // The centre of an interface element on the screen, hidden or not.
    static engine::Vec2 At(const engine::GameObject& o) {
        if (const engine::RectTransform* r = o.rect()) return r->WorldRect().Center();
        const engine::Vec3 p = o.transform().Position();
        return {p.x, p.y};
    }
    static engine::Vec2 At(const engine::Component& c) { return At(c.gameObject()); }

    // Drags the die with the finger and lets go over `to`, then waits for the die to settle.
    void DropOn(game::Dice* die, engine::Vec2 to) {
        ASSERT_NE(die, nullptr);
        Drag(At(*die), to);
    }
    void DropOn(game::Dice* die, const engine::Component& target) { DropOn(die, At(target)); }
    // Drags the die over `to` and lets go there, and nothing more: the frame of the release has run.
    void ReleaseOver(game::Dice* die, engine::Vec2 to) {
        ASSERT_NE(die, nullptr);
        const engine::Vec2 from = At(*die);
        Press(from);
        for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 4));
        Release(to);
    }

    std::vector<engine::Trace::Fields> Events(const char* ev) { return rt().trace().Events(ev); }
    double Now() { return rt().time().time; }

    // An element's tilt in the screen's plane, in degrees from -180 to 180: its own (a card's
    // wiggle) or in the world (a die on the tray).
    static float Deg(float z) { return z > 180 ? z - 360 : z; }
    static float Tilt(const engine::Component& c) { return Deg(c.transform().LocalEulerAngles().z); }
    static float WorldTilt(const engine::Component& c) { return Deg(c.transform().EulerAngles().z); }

    // Whether the die is back in the pool of its number, inactive.
    bool InItsPool(const game::Dice* die) {
        game::ObjectPool* pool = pools().GetDicePool(die->GetDiceNumber());
        return pool && pool->IsWaiting(die->gameObject()) && !die->gameObject().ActiveSelf();
    }

private:
    game::LevelData custom_;
};

}  // namespace test
