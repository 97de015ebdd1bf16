// The simulation of the battle's puzzle turn, headless (no drawing), on the real game started in
// process over a temporary data directory, stepped in fixed frames of 1/60 s and driven by pointer
// events as a finger would:
//   BM_PuzzleDragFrame     one frame of the puzzle with six dealt cards, every tray position
//                          holding a die and one die carried by the finger, which moves every
//                          frame (the drag handlers and every slot's highlight check run). Counter
//                          frame_share_pct: the time of one frame as a percentage of the 16.7 ms
//                          frame of a 60 Hz phone (goal: well under 1 %).
//   BM_PuzzleReleaseFrame  the same puzzle on the frame the die is let go beside a slot, when the
//                          press's target and every slot's drop test raycast the interface (same
//                          counter and goal).
//   BM_PuzzleTurn          a whole scripted turn of the first battle: the deal, the roll, three
//                          drags (one let go over no slot, two onto cards), the end of the turn
//                          and the panel going down. Counter x_realtime: game seconds simulated
//                          per wall second.
//
//   puzzle_bench           run the benchmarks (Google Benchmark's flags apply)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "game/battle/GameManager.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"
#include "game/persistence/Global.h"
#include "game/puzzle/Card.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/CardView.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/DicePositionHolder.h"
#include "game/puzzle/PuzzlePanelManager.h"

namespace {
using bench::kFrameSeconds;
using bench::Session;
using Kind = engine::PointerInput::Kind;
using Clock = std::chrono::steady_clock;

// The centre of an interface element in canvas units (what a finger touches).
engine::Vec2 Centre(const engine::GameObject& o) {
    const engine::RectTransform* r = o.rect();
    const engine::Vec2 c = r ? r->LocalRect().Center() : engine::Vec2{};
    const engine::Vec3 w = o.transform().TransformPoint({c.x, c.y, 0});
    return {w.x, w.y};
}

// The cards dealt this turn and still on the panel, in dealing order.
std::vector<game::Card*> DealtCards(game::CardManager& cards) {
    std::vector<game::Card*> out;
    for (game::Card* c : cards.Cards())
        if (c->IsCardGoActive() && c->IsFolded() && !c->HasTaken()) out.push_back(c);
    return out;
}

// The drop target of a card's first slot.
const engine::GameObject* SlotTarget(const game::Card& card) {
    const game::CardView* view = card.cardView.Get();
    const game::CardDiceSlot* slot = view ? view->dice_1_Slot.Get() : nullptr;
    return slot && slot->diceSlotIcon ? &slot->diceSlotIcon->gameObject() : nullptr;
}

game::Dice* DieOf(game::DiceManager& dice, int number) {
    for (game::Dice* d : dice.SpawnedDices())
        if (d->GetDiceNumber() == number && !d->IsAccepted()) return d;
    return nullptr;
}

void Tap(Session& s, const engine::GameObject& o) {
    const engine::Vec2 p = Centre(o);
    s.Feed(Kind::Down, p);
    s.Step();
    s.Feed(Kind::Up, p);
    s.Step();
}

// A press on `from`, `moves` moves of one frame each and the release over `to`.
void Drag(Session& s, engine::Vec2 from, engine::Vec2 to, int moves = 8) {
    s.Feed(Kind::Down, from);
    s.Step();
    for (int i = 1; i <= moves; ++i) {
        s.Feed(Kind::Move, from + (to - from) * (static_cast<float>(i) / moves));
        s.Step();
    }
    s.Feed(Kind::Up, to);
    s.Step();
}

// ---- 1. One puzzle frame: six cards, a full tray, a die being dragged ----
//
// The set-up: level 1's last turn (turn 4: wave counter 3 with the boss beaten, the saved state of
// a battle continued there) deals six cards from the shipped data, so the cards are the game's own
// deal. Its roll puts two dice on the tray; no turn of the shipped data can fill all six tray
// positions (each special roll spends one die for two), so the four others are spawned from the
// dice pools and flown to the free positions exactly as the dice manager places a rolled die.
// Then a finger presses one die and drags it past the drag threshold.
struct FullTray {
    Session s;
    std::vector<game::Card*> cards;
    game::DiceManager* dice = nullptr;
    game::Dice* held = nullptr;
    std::string error;

    bool Dragging() {
        return dice->GetCurrentDice() == held && engine::EventSystem::Of(s.rt()).IsDragging();
    }
    // Presses the held die at its tray position and drags it up by `lift`; whether it is dragged.
    bool Grab(float lift) {
        const engine::Vec2 from = Centre(held->gameObject());
        s.Feed(Kind::Down, from);
        s.Step();
        for (int i = 1; i <= 2; ++i) {
            s.Feed(Kind::Move, from + engine::Vec2{0, lift * i / 2});
            s.Step();
        }
        return Dragging();
    }

    bool SetUp() {
        auto fail = [&](const std::string& why) { return error = why, false; };
        if (!s.Started()) return fail(s.Error());
        s.LoadBattle(3, true);
        game::GameManager* hub = game::GameManager::Instance;
        if (!hub || !hub->GetCardManager() || !hub->GetDiceManager() || !hub->GetPoolManager())
            return fail("the battle scene has no game manager with card, dice and pool managers");
        if (hub->GetTurnIndex() != 4) return fail("the battle did not start at turn 4 (level 1's last turn)");
        dice = hub->GetDiceManager();
        s.Seconds(2.0);  // the deal: 0.25 s, then a card every 0.15 s, each folding for 0.3 s
        cards = DealtCards(*hub->GetCardManager());
        if (cards.size() != 6)
            return fail("expected six dealt cards at level 1's last turn, found " + std::to_string(cards.size()));
        for (game::Card* c : cards)
            if (!SlotTarget(*c)) return fail("a dealt card has no dice slot");

        if (!dice->rollButton || !dice->rollButton->gameObject().ActiveInHierarchy()) return fail("no roll button shown");
        Tap(s, dice->rollButton->gameObject());
        if (dice->SpawnedDices().size() != 2) return fail("the roll did not put two dice on the tray");

        // The other tray positions, filled as DiceManager places a rolled die.
        int number = 1;
        for (size_t i = 0; i < dice->dicePositionHolders.size(); ++i) {
            game::DicePositionHolder* holder = dice->dicePositionHolders[i].Get();
            if (!holder || holder->IsFilled()) continue;
            game::ObjectPool* pool = hub->GetPoolManager()->GetDicePool(number);
            if (!pool || !dice->diceCreationArea || !dice->spawnPointHolder) return fail("no dice pool or spawn point");
            game::Dice* die = pool->SpawnIntoCanvas(dice->diceCreationArea->transform()).GetComponent<game::Dice>();
            if (!die) return fail("a pooled die has no Dice component");
            die->SetDiceNumber(number);
            die->InitDice(holder->GetPosition(), holder->GetEulerAngles(), dice, *dice->spawnPointHolder,
                          static_cast<int>(i));
            holder->FillPosition();
            dice->spawnedDices.emplace_back(die);
            number = number % 6 + 1;
        }
        s.Seconds(0.5);  // the dice fly to their positions in 0.3 s
        if (!dice->IsTrayFull() || dice->SpawnedDices().size() != dice->dicePositionHolders.size())
            return fail("the tray is not full: " + std::to_string(dice->SpawnedDices().size()) + " dice on " +
                        std::to_string(dice->dicePositionHolders.size()) + " positions");
        held = dice->SpawnedDices().front();
        if (!Grab(80)) return fail("the pressed die is not being dragged");
        return true;
    }
};

// Every iteration moves the finger one step along its path and runs one frame: the die's drag
// handler, and every slot's check whether the carried die would be taken (its highlight). (No
// raycast runs in such a frame: the slots' drop test raycasts only on the release frame, below.)
void BM_PuzzleDragFrame(benchmark::State& state) {
    state.SetLabel("six cards, full tray, one die dragged; goal: frame_share_pct well under 1");
    FullTray t;
    if (!t.SetUp()) return state.SkipWithError(t.error.c_str());

    // The finger's path: along the first row of cards, down to the second, back along it and up
    // again, so the die passes over every card's slot.
    std::vector<engine::Vec2> path;
    const engine::Vec2 corners[] = {Centre(*SlotTarget(*t.cards[0])), Centre(*SlotTarget(*t.cards[2])),
                                    Centre(*SlotTarget(*t.cards[5])), Centre(*SlotTarget(*t.cards[3])),
                                    Centre(*SlotTarget(*t.cards[0]))};
    constexpr int kPerLeg = 30;
    for (int leg = 0; leg < 4; ++leg)
        for (int i = 0; i < kPerLeg; ++i)
            path.push_back(corners[leg] + (corners[leg + 1] - corners[leg]) * (static_cast<float>(i) / kPerLeg));

    size_t at = 0;
    double share = 0;
    for (auto _ : state) {
        t.s.Feed(Kind::Move, path[at]);
        at = (at + 1) % path.size();
        const auto t0 = Clock::now();
        t.s.rt().Step();
        share += std::chrono::duration<double>(Clock::now() - t0).count() / kFrameSeconds;
    }
    if (!t.Dragging()) return state.SkipWithError("the drag ended during the measurement");
    const engine::Vec2 last = path[(at + path.size() - 1) % path.size()];
    const engine::Vec3 p = t.held->transform().Position();
    if (std::abs(p.x - last.x) > 1 || std::abs(p.y - last.y) > 1)
        return state.SkipWithError("the dragged die does not follow the finger");
    state.counters["frame_share_pct"] = benchmark::Counter(100.0 * share, benchmark::Counter::kAvgIterations);
}

// The same puzzle on the frame the finger lets the die go over a card's picture, just beside its
// slot (a near miss: nothing takes the die): every slot's drop test raycasts the interface under
// the finger. Only that frame is timed; between iterations the die goes home and is grabbed again.
void BM_PuzzleReleaseFrame(benchmark::State& state) {
    state.SetLabel("six cards, full tray, a die let go beside a slot; goal: frame_share_pct well under 1");
    FullTray t;
    if (!t.SetUp()) return state.SkipWithError(t.error.c_str());
    const engine::GameObject* picture = t.cards[1]->gameObject().Find("Face/Icon");
    if (!picture) return state.SkipWithError("the second card has no picture (Face/Icon)");
    const engine::Vec2 miss = Centre(*picture);
    for (game::Card* c : t.cards)
        if (const engine::RectTransform* r = SlotTarget(*c)->rect(); r && r->WorldRect().Contains(miss))
            return state.SkipWithError("the card's picture lies under a dice slot");
    double share = 0;
    for (auto _ : state) {
        t.s.Feed(Kind::Move, miss);
        t.s.Step();
        t.s.Feed(Kind::Up, miss);
        const auto t0 = Clock::now();
        t.s.rt().Step();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        share += seconds / kFrameSeconds;
        t.s.Seconds(0.1);  // the die's own release, 0.05 s later, sends it home
        if (t.held->IsAccepted() || !t.Grab(80)) return state.SkipWithError("the die did not come home to be grabbed again");
    }
    state.counters["frame_share_pct"] = benchmark::Counter(100.0 * share, benchmark::Counter::kAvgIterations);
}

// ---- 2. A whole puzzle turn against real time ----
//
// Level 1's first turn (fresh data: wave counter 0) deals three cards asking for 3, 4 and 6; the
// roll brings a 3 and a 5. The script: wait for the deal, tap Roll, drag the 5 and let it go over
// no slot (it goes home), drag the 3 onto the first card and the 5 onto the second (both taken:
// they fly off and recruit), tap End turn and run until the panel is down. The battle scene is
// loaded anew before each turn (not timed); every frame after the load is.
void BM_PuzzleTurn(benchmark::State& state) {
    state.SetLabel("roll, 3 drags, end of turn, panel down; x_realtime = game s / wall s");
    auto fail = [&](const std::string& why) { state.SkipWithError(why.c_str()); };
    Session s;
    if (!s.Started()) return fail(s.Error());
    double wallTotal = 0, gameTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.LoadBattle(0, false);
        const long firstStep = s.Steps();
        game::GameManager* hub = game::GameManager::Instance;
        state.ResumeTiming();
        if (!hub || !hub->GetCardManager() || !hub->GetDiceManager() || !hub->GetPuzzlePanelManager())
            return fail("the battle scene has no game manager with card, dice and panel managers");
        game::CardManager& cardManager = *hub->GetCardManager();
        game::DiceManager& dice = *hub->GetDiceManager();
        game::PuzzlePanelManager& panel = *hub->GetPuzzlePanelManager();
        const auto t0 = Clock::now();

        s.Seconds(1.2);  // the deal of three cards
        const std::vector<game::Card*> cards = DealtCards(cardManager);
        if (cards.size() != 3 || !dice.rollButton)
            return fail("expected three dealt cards and a roll button in level 1's first turn");
        Tap(s, dice.rollButton->gameObject());
        s.Seconds(0.4);  // the dice fly in
        game::Dice* three = DieOf(dice, 3);
        game::Dice* five = DieOf(dice, 5);
        if (!three || !five) return fail("the first roll did not bring a 3 and a 5");
        const engine::Vec2 threeHome = Centre(three->gameObject()), fiveHome = Centre(five->gameObject());
        const engine::GameObject* slot0 = SlotTarget(*cards[0]);
        const engine::GameObject* slot1 = SlotTarget(*cards[1]);
        if (!slot0 || !slot1) return fail("the first two cards have no dice slot");

        Drag(s, fiveHome, fiveHome + engine::Vec2{0, 250});  // over no slot: it goes home
        s.Seconds(0.3);
        Drag(s, threeHome, Centre(*slot0));
        s.Seconds(0.3);
        Drag(s, fiveHome, Centre(*slot1));
        s.Seconds(0.5);
        if (!cards[0]->HasTaken() || !cards[1]->HasTaken()) return fail("the drags did not take the first two cards");
        if (!dice.endTurnButton || !dice.endTurnButton->gameObject().ActiveInHierarchy())
            return fail("no end-turn button shown after the roll");
        Tap(s, dice.endTurnButton->gameObject());
        for (int i = 0; i < 600 && (panel.IsUp() || panel.IsMoving()); ++i) s.Step();
        if (panel.IsUp() || panel.IsMoving()) return fail("the panel did not go down within 10 s of the end of turn");

        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        wallTotal += wall;
        gameTotal += static_cast<double>(s.Steps() - firstStep) * kFrameSeconds;
    }
    if (wallTotal > 0) state.counters["x_realtime"] = gameTotal / wallTotal;
    if (state.iterations() > 0)
        state.counters["turn_game_s"] = gameTotal / static_cast<double>(state.iterations());
}

BENCHMARK(BM_PuzzleDragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuzzleReleaseFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuzzleTurn)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
