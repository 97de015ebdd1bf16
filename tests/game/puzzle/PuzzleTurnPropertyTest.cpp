// Whatever a finger does: seeded runs of random presses, moves and releases anywhere (on the panel,
// off it and off the screen), drags of dice onto slots and elsewhere, taps of the roll and end-turn
// buttons and waits. After every frame each die of the battle is in exactly one place (on one tray
// position, on a slot that is about to return it, in the store, or waiting in the pool of its
// number, once) and no pool holds an object twice; once things settle, every taken card has
// recruited one soldier of its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/input/Pointer.h"
#include "engine/services/Random.h"
#include "game/puzzle/PuzzleTurn.h"
#include "game/puzzle/WorldCard.h"

using engine::GameObject;
using engine::Vec2;
using test::kFrame;
using test::PuzzleTurn;

namespace {
const std::set<std::string> kStory = {"cards_dealt", "dice_rolled", "die_dropped", "card_taken",
                                      "soldier_created", "turn_ended", "money_changed"};

template <class T>
std::vector<T*> AllOf(engine::Scene& scene) {
    std::vector<T*> out;
    for (const auto& root : scene.Roots())
        if (root->Name() != "Templates") root->GetComponentsInChildren(out, true);
    return out;
}

class Checker {
public:
    explicit Checker(PuzzleTurn& f) : f_(f) {}

    // The first broken rule, or "" when all hold. `settled`: nothing is under way any more.
    std::string Check(bool settled) {
        std::ostringstream why;
        game::DiceManager& manager = f_.dice();
        const std::vector<game::Dice*> listed = manager.SpawnedDices();
        const auto dice = AllOf<game::Dice>(f_.rt().ActiveScene());
        const auto worldCards = AllOf<game::WorldCard>(f_.rt().ActiveScene());

        // No pool holds an object twice.
        auto checkPool = [&](const game::ObjectPool& pool, const auto& objects, const char* what) {
            size_t waiting = 0;
            for (const auto* o : objects) waiting += pool.IsWaiting(o->gameObject());
            if (waiting != pool.WaitingCount())
                why << what << " pool " << pool.gameObject().Name() << " queues " << pool.WaitingCount()
                    << " for " << waiting << " objects; ";
        };
        for (const auto& item : f_.pools().dicePools) checkPool(*item.pool, dice, "the dice");
        checkPool(*f_.pools().GetWorldCardPool(), worldCards, "the world-card");
        for (const game::WorldCard* w : worldCards)
            if (w->gameObject().ActiveSelf() == f_.pools().GetWorldCardPool()->IsWaiting(w->gameObject()))
                why << "a world card is " << (w->gameObject().ActiveSelf() ? "shown and queued" : "hidden and not queued") << "; ";

        std::set<int> held;  // tray positions of the dice whose home is the tray
        int trayDice = 0;
        const double now = f_.Now();
        for (game::Dice* d : dice) {
            const GameObject& o = d->gameObject();
            const std::string name = "die " + std::to_string(d->GetDiceNumber()) + " (" + o.Path() + ")";
            int queues = 0;
            const game::ObjectPool* in = nullptr;
            for (const auto& item : f_.pools().dicePools)
                if (item.pool->IsWaiting(o)) {
                    ++queues;
                    in = item.pool.Get();
                }
            const bool isListed = std::find(listed.begin(), listed.end(), d) != listed.end();
            if (!o.ActiveSelf()) {
                if (queues != 1 || in != f_.pools().GetDicePool(d->GetDiceNumber()))
                    why << name << " is hidden but waits in " << queues << " pools (its own: "
                        << (in == f_.pools().GetDicePool(d->GetDiceNumber())) << "); ";
                if (isListed) why << name << " is back in a pool but still one of the turn's dice; ";
                onSlotSince_.erase(&o);
                continue;
            }
            if (queues) why << name << " is shown and queued; ";
            if (d->IsAccepted()) {
                // On a slot, about to go back to its pool.
                if (isListed) why << name << " was used up but is still one of the turn's dice; ";
                const double since = onSlotSince_.emplace(&o, now).first->second;
                if (settled || now - since > game::CardDiceSlot::kUseDelay + 2 * kFrame)
                    why << name << " has been on a slot for " << now - since << " s; ";
                continue;
            }
            onSlotSince_.erase(&o);
            if (!isListed) {
                why << name << " is shown but neither the turn's nor on a slot; ";
                continue;
            }
            if (d->IsStored()) continue;  // in the store
            ++trayDice;
            const int at = d->GetLocationIndex();
            if (at < 0 || at >= static_cast<int>(manager.dicePositionHolders.size())) {
                why << name << " has no tray position (" << at << "); ";
                continue;
            }
            const game::DicePositionHolder& holder = *manager.dicePositionHolders[static_cast<size_t>(at)];
            if (!holder.IsFilled()) why << name << " is at tray position " << at << ", which is free; ";
            if (!held.insert(at).second) why << "two dice are at tray position " << at << "; ";
            if (settled) {
                const engine::Vec3 p = d->transform().Position(), home = holder.GetPosition();
                if (std::abs(p.x - home.x) > 1e-2f || std::abs(p.y - home.y) > 1e-2f)
                    why << name << " rests at (" << p.x << ", " << p.y << "), not on its tray position (" << home.x
                        << ", " << home.y << "); ";
            }
        }
        int filled = 0;
        for (const auto& h : manager.dicePositionHolders) filled += h->IsFilled();
        if (filled != trayDice) why << filled << " tray positions are held for " << trayDice << " dice; ";
        if (game::Dice* carried = manager.GetCurrentDice()) {
            if (std::find(listed.begin(), listed.end(), carried) == listed.end() || carried->IsAccepted())
                why << "the carried die is not one of the turn's dice on the tray; ";
            if (settled) why << "a die is still carried; ";
        }
        if (settled) {
            std::map<std::string, int> taken, created;
            for (const auto& e : f_.Events("card_taken")) ++taken[e["soldierType"].get<std::string>()];
            for (const auto& e : f_.Events("soldier_created")) ++created[e["soldierType"].get<std::string>()];
            if (taken != created) {
                why << "cards taken:";
                for (const auto& [kind, n] : taken) why << " " << kind << " " << n;
                why << "; soldiers created:";
                for (const auto& [kind, n] : created) why << " " << kind << " " << n;
                why << "; ";
            }
        }
        return why.str();
    }

private:
    PuzzleTurn& f_;
    std::map<const GameObject*, double> onSlotSince_;
};

// A finger with a seed.
class Finger {
public:
    Finger(PuzzleTurn& f, std::uint64_t seed) : f_(f), random_(seed), checker_(f) {}

    // Plays `actions` random actions, then lets go and waits for everything to end; false (with
    // the test failed) at the first broken rule.
    bool Play(int actions) {
        for (int i = 0; i < actions; ++i)
            if (!Act()) return false;
        if (engine::Pointer::Of(f_.rt()).Held() && !Step(engine::PointerInput::Kind::Up, Anywhere(), "let go")) return false;
        for (int i = 0; i < 6 * 60; ++i)
            if (!Frame()) return false;
        return Check(true, "settled");
    }

private:
    float Between(float a, float b) { return random_.Range(a, b); }
    bool OneIn(int n) { return random_.Range(0, n) == 0; }
    // Anywhere a finger could be, and a little beyond the screen.
    Vec2 Anywhere() { return {Between(-150, 1230), Between(-150, 2070)}; }
    Vec2 Target() {
        switch (random_.Range(0, 5)) {
            case 0:
            case 1: {
                // Mostly a slot of a card that is up; sometimes one of any place.
                std::vector<game::Card*> up;
                for (game::Card* c : f_.cards().Cards())
                    if (c->IsCardGoActive()) up.push_back(c);
                game::Card& card = up.empty() || OneIn(5) ? f_.Card(random_.Range(0, 6))
                                                          : *up[static_cast<size_t>(random_.Range(0, static_cast<int>(up.size())))];
                return PuzzleTurn::At(OneIn(4) ? *card.cardView->dice_2_Slot : *card.cardView->dice_1_Slot);
            }
            case 2: return PuzzleTurn::At(f_.special());
            default: return Anywhere();
        }
    }
    Vec2 Button(const engine::Button* b) { return b ? PuzzleTurn::At(*b) : Anywhere(); }

    bool Act() {
        const int pick = random_.Range(0, 100);
        if (pick < 40) {
            // A drag from a die (on the tray, or on its way there) toward a slot or anywhere.
            const auto dice = f_.dice().SpawnedDices();
            const Vec2 from = dice.empty() ? Anywhere() : PuzzleTurn::At(*dice[static_cast<size_t>(random_.Range(0, static_cast<int>(dice.size())))]);
            const Vec2 to = Target();
            if (!Step(engine::PointerInput::Kind::Down, from, "press on a die")) return false;
            const int moves = random_.Range(1, 7);
            for (int m = 1; m <= moves; ++m)
                if (!Step(engine::PointerInput::Kind::Move, from + (to - from) * (static_cast<float>(m) / moves), "drag"))
                    return false;
            return OneIn(5) || Step(engine::PointerInput::Kind::Up, to, "drop");
        }
        if (pick < 50) return Step(engine::PointerInput::Kind::Down, Anywhere(), "press");
        if (pick < 60) return Step(engine::PointerInput::Kind::Move, OneIn(2) ? Target() : Anywhere(), "move");
        if (pick < 70) return Step(engine::PointerInput::Kind::Up, OneIn(2) ? Target() : Anywhere(), "release");
        if (pick < 82) {
            const bool roll = pick < 79;
            const Vec2 at = Button(roll ? f_.dice().rollButton.Get() : f_.dice().endTurnButton.Get());
            const char* what = roll ? "tap the roll button" : "tap the end-turn button";
            return Step(engine::PointerInput::Kind::Down, at, what) && Step(engine::PointerInput::Kind::Up, at, what);
        }
        const int frames = random_.Range(1, 100);
        Log(std::to_string(f_.Now()) + " s: wait " + std::to_string(frames) + " frames");
        for (int i = 0; i < frames; ++i)
            if (!Frame()) return false;
        return true;
    }

    void Log(std::string line) {
        log_.push_back(std::move(line));
        if (log_.size() > 12) log_.pop_front();
    }
    bool Step(engine::PointerInput::Kind kind, Vec2 at, const char* what) {
        std::ostringstream line;
        line << f_.Now() << " s: " << what << " (" << at.x << ", " << at.y << ")";
        Log(line.str());
        engine::Pointer::Of(f_.rt()).Feed(kind, at);
        return Frame();
    }
    bool Frame() {
        f_.Frames(1);
        return Check(false, "");
    }
    bool Check(bool settled, const char* when) {
        const std::string broken = checker_.Check(settled);
        if (broken.empty()) return true;
        std::ostringstream last;
        for (const auto& l : log_) last << "\n  " << l;
        // The turn as the trace tells it, to read the failure by.
        std::ostringstream story;
        for (const auto& e : f_.rt().trace().Captured())
            if (kStory.count(e["ev"].get<std::string>())) story << "\n  " << e.dump();
        ADD_FAILURE() << "at " << f_.Now() << " s " << when << ": " << broken << "\nthe last actions:" << last.str()
                      << "\nthe puzzle's trace:" << story.str();
        return false;
    }

    PuzzleTurn& f_;
    engine::Random random_;
    Checker checker_;
    std::deque<std::string> log_;
};
}  // namespace

TEST(PuzzleTurnPropertyTest, EveryDieIsInExactlyOnePlaceAndEveryTakenCardRecruitsItsSoldier) {
    int taken = 0, turns = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PuzzleTurn f(0, seed);
        Finger finger(f, seed * 7919);
        if (!finger.Play(300)) continue;
        taken += static_cast<int>(f.Events("card_taken").size());
        turns += static_cast<int>(f.Events("turn_ended").size());
    }
    // The runs did play: cards were taken and turns ended.
    EXPECT_GT(taken, 5);
    EXPECT_GT(turns, 10);
}
