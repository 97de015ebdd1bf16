/*
 * Plays the game by turning its current state into pointer events. Each input step either feeds
 * one event of the queued gesture or, once the queue is empty and the time in readyAt_ has come,
 * decides on one next action. A decision reads the scene afresh and queues at most one gesture, so
 * no plan is carried from one drop or tap to the next. The deciding helpers return true when they
 * acted or want the turn held, and their callers then stop for that frame. For a puzzle turn the
 * dice, cards and slots are copied into a PuzzleView, and the index in the planner's move is
 * turned back into the object to drag.
 */
#include "app/bot/AutoplayBot.h"

#include <algorithm>

#include "app/bot/PuzzlePlanner.h"
#include "engine/core/Runtime.h"
#include "engine/input/ObjectPath.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "game/army/CavalryMovement.h"
#include "game/army/CavalryUnit.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/UI_Manager.h"
#include "game/meta/MoneyManager.h"
#include "game/meta/UpgradeManager.h"
#include "game/puzzle/Card.h"
#include "game/puzzle/CardDiceSlot.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceManager.h"
#include "game/puzzle/DiceStore.h"
#include "game/puzzle/PuzzlePanelManager.h"
#include "game/puzzle/SpecialDiceSlot.h"

namespace bot {
namespace {
// With the press and the release a drag is 12 events, one a frame: 0.2 s at 60 frames a second.
constexpr int kDragSteps = 10;
// These waits count from the decision, not from the release, so they include the frames the
// gesture itself takes.
constexpr double kAfterTap = 0.4;
constexpr double kAfterDrop = 0.5;
// A die used on the 5+ slot earns its dice 0.95 s later; they fly in for a moment more.
constexpr double kAfterSpecial = 1.6;
// A player reads the end panel a moment before pressing its button.
constexpr double kReadEndPanel = 1.5;
constexpr double kReadHint = 1.0;
constexpr const char* kHintClose = "Canvas/TutorialMessage/Window/CloseButton";

// The first component of this kind in the active scene.
template <class T>
T* FindInScene(engine::Runtime& runtime) {
    for (const auto& root : runtime.ActiveScene().Roots())
        if (T* c = root->GetComponentInChildren<T>()) return c;
    return nullptr;
}

// The point is used as a pointer position with no camera in between. A rect's centre is taken
// because its transform position need not lie in its middle.
engine::Vec2 Centre(const engine::GameObject& o) {
    if (const engine::RectTransform* r = o.rect()) return r->WorldRect().Center();
    const engine::Vec3 p = o.transform().Position();
    return {p.x, p.y};
}

// Takes null, so the result of a path lookup can be passed straight in.
bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

// What a card's soldier is worth to the good strategy: the kind's strength.
float CardValue(const game::Card& card) {
    // The planner adds these up, so the base of 100 makes the number of cards count before their
    // kinds: types 0 and 1 together give 201, while a single card of type 5 gives 105.
    return 100.0f + static_cast<float>(card.GetSoldierType());
}
}  // namespace

AutoplayBot::AutoplayBot(engine::Runtime& runtime, Strategy strategy) : runtime_(runtime), strategy_(strategy) {}

std::shared_ptr<AutoplayBot> AutoplayBot::Start(engine::Runtime& runtime, Strategy strategy) {
    auto bot = std::make_shared<AutoplayBot>(runtime, strategy);
    std::weak_ptr<AutoplayBot> weak = bot;
    // The handler holds only a weak pointer; a shared one would keep the bot playing after its
    // owner let it go. Once the bot is gone the handler stays registered and does nothing.
    runtime.AddPhaseHandler(engine::Phase::Input, [weak] {
        if (auto b = weak.lock()) b->Step();
    });
    return bot;
}

// Names match exactly, and an unknown one leaves `out` as it was.
bool AutoplayBot::ParseStrategy(const std::string& name, Strategy& out) {
    if (name == "good") out = Strategy::Good;
    else if (name == "careless") out = Strategy::Careless;
    else if (name == "greedy") out = Strategy::Greedy;
    else return false;
    return true;
}

void AutoplayBot::Step() {
    // A paused game waits for a player's Resume, which the bot never gives: it holds still, its
    // gesture too, and goes on where it stood.
    if (runtime_.Paused()) return;
    // A gesture begun is fed to its end before the scene or the deadline is looked at, so a press
    // always gets its release even when the wait has run out.
    if (!gesture_.empty()) {
        const engine::PointerInput e = gesture_.front();
        gesture_.pop_front();
        engine::Pointer::Of(runtime_).Feed(e.kind, e.position);
        return;
    }
    const std::string& scene = runtime_.ActiveScene().Name();
    // scene_ starts empty, so the first scene counts as new too. The wait set here also puts off
    // the decision of this same step.
    if (scene != scene_) {
        scene_ = scene;
        Wait(1.0);  // a new scene: let it settle as a player would look first
    }
    if (runtime_.time().time < readyAt_) return;
    Decide();
}

// Waits overlap rather than add up: a tap sets now + 0.4, and a Wait(2.0) after it gives now +
// 2.0, not 2.4. A shorter wait never cuts a longer one.
void AutoplayBot::Wait(double seconds) { readyAt_ = std::max(readyAt_, runtime_.time().time + seconds); }

// The position is fixed now, while the events are fed from the next frame on.
void AutoplayBot::Tap(const engine::GameObject& element) {
    const engine::Vec2 p = Centre(element);
    gesture_.push_back({engine::PointerInput::Kind::Down, p});
    gesture_.push_back({engine::PointerInput::Kind::Up, p});
    Wait(kAfterTap);
}

// From (0, 0) to (100, 50) the moves go (10, 5), (20, 10) and so on to (100, 50), so the pointer
// is already on the target when it is released. The caller sets the wait, since that depends on
// what the die is dropped on.
void AutoplayBot::Drag(const engine::GameObject& from, const engine::GameObject& to) {
    const engine::Vec2 a = Centre(from), b = Centre(to);
    gesture_.push_back({engine::PointerInput::Kind::Down, a});
    for (int i = 1; i <= kDragSteps; ++i)
        gesture_.push_back({engine::PointerInput::Kind::Move, a + (b - a) * (static_cast<float>(i) / kDragSteps)});
    gesture_.push_back({engine::PointerInput::Kind::Up, b});
}

void AutoplayBot::Decide() {
    if (scene_ == "MainMenu") return DecideMenu();
    // Until the manager exists nothing is done, and the next frame asks again.
    if (scene_ == "GameScene" && game::GameManager::Instance) return DecideBattle(*game::GameManager::Instance);
}

bool AutoplayBot::TapIfShown(const char* path, double wait) {
    engine::GameObject* o = engine::ObjectPath::Find(runtime_, path);
    if (!Shown(o)) return false;
    Tap(*o);
    Wait(wait);
    return true;
}

// Takes two calls: the first only starts the reading time, the second taps. Both return true,
// which keeps the caller from acting behind the message. If it is still shown after the tap, the
// reading starts over.
bool AutoplayBot::CloseHint() {
    // A player reads the tutorial's message a moment, then closes it.
    engine::GameObject* close = engine::ObjectPath::Find(runtime_, kHintClose);
    if (!Shown(close)) {
        hintSeen_ = false;
        return false;
    }
    if (!hintSeen_) {
        hintSeen_ = true;
        Wait(kReadHint);
        return true;
    }
    hintSeen_ = false;
    Tap(*close);
    return true;
}

bool AutoplayBot::BuyUpgrade() {
    const game::UpgradeManager* upgrades = FindInScene<game::UpgradeManager>(runtime_);
    if (!upgrades || !upgrades->GetMoneyManager() || upgrades->IsEverythingBought()) return false;
    // The count of upgrades bought is also the index of the next one: with two bought, the price
    // is entry 2 and the elements are ItemPanel2 and Item2. The check for everything bought above
    // keeps it inside the list.
    const int next = upgrades->BoughtCount();
    if (upgrades->GetMoneyManager()->GetMoneyAmount() < upgrades->upgradeData.upgradeInfos[static_cast<size_t>(next)].price)
        return false;
    const std::string item = std::to_string(next);
    // Looked for from the last step back to the first: the buy button, the item that opens it, the
    // tab that shows the items. Each decision makes one tap, so a purchase from a closed panel
    // takes three.
    if (TapIfShown(("Canvas/UpgradePanel/Details/ItemPanel" + item + "/Window/BuyButton").c_str(), 0.8)) return true;
    if (TapIfShown(("Canvas/UpgradePanel/Items/Item" + item + "/OpenButton").c_str(), 0.5)) return true;
    return TapIfShown("Canvas/TabBar/UpgradeButton", 0.6);
}

void AutoplayBot::DecideMenu() {
    if (campaignOver_) return;
    // The last country is conquered: the campaign is over.
    if (engine::GameObject* done = engine::ObjectPath::Find(runtime_, "Canvas/GameFinishedPanel"); Shown(done)) {
        campaignOver_ = true;
        return;
    }
    // A battle left after its checkpoint: continue it.
    if (TapIfShown("Canvas/ContinuePanel/Window/YesButton", 2.0)) return;
    if (CloseHint()) return;
    if (BuyUpgrade()) return;
    // Play flies to the target country; the battle button then shows.
    if (TapIfShown("Canvas/BattleButton", 2.0)) return;
    TapIfShown("Canvas/TabBar/PlayButton", 1.0);
}

void AutoplayBot::DecideBattle(game::GameManager& hub) {
    // The battle is over: the end panel's button leads back to the menu.
    if (const game::UI_Manager* ui = hub.GetUI_Manager(); ui && Shown(ui->endPanel.Get())) {
        if (ui->nextButton && Shown(&ui->nextButton->gameObject())) {
            // The first pass waits and returns, the second presses. In the second the longer wait
            // after the tap outlasts this one.
            Wait(kReadEndPanel);
            if (!endPanelSeen_) {
                endPanelSeen_ = true;
                return;
            }
            endPanelSeen_ = false;
            Tap(ui->nextButton->gameObject());
            Wait(2.0);
        }
        return;
    }
    if (CloseHint()) return;
    game::DiceManager* dice = hub.GetDiceManager();
    game::CardManager* cards = hub.GetCardManager();
    game::PuzzlePanelManager* panel = hub.GetPuzzlePanelManager();
    if (!dice || !cards || !panel || panel->IsMoving()) return;
    if (!panel->IsUp()) {
        // The fight: the good and the greedy bot send their horses out early.
        if (strategy_ != Strategy::Careless) SendHorses(hub);
        return;
    }
    // The turn's cards must have landed before the turn is played.
    if (cards->IsDealing()) return;
    if (dice->rollButton && Shown(&dice->rollButton->gameObject())) {
        Tap(dice->rollButton->gameObject());
        Wait(0.6);
        return;
    }
    // With neither button shown the turn is not ready for a move, so the bot looks again next
    // frame.
    if (!dice->endTurnButton || !Shown(&dice->endTurnButton->gameObject())) return;
    // One drop a decision; the turn ends only when PlayDrop finds nothing more to do.
    if (strategy_ != Strategy::Careless && PlayDrop(hub)) return;
    Tap(dice->endTurnButton->gameObject());
    Wait(1.0);
}

bool AutoplayBot::SendHorses(game::GameManager& hub) {
    const game::PlayerArmyManager* army = hub.GetPlayerArmyManager();
    const engine::Camera* camera = engine::CameraSystem::Of(runtime_).MainCamera();
    if (!army || !camera) return false;
    for (game::I_Soldier* soldier : army->GetSoldierList()) {
        const auto* horse = dynamic_cast<const game::CavalryUnit*>(soldier);
        const game::CavalryMovement* movement = horse ? horse->Movement() : nullptr;
        // One horse is sent a call, the first in the list that can still go; the others follow in
        // later decisions.
        if (!movement || !movement->CanMove() || movement->IsLeaving() || horse->IsDying()) continue;
        // The horse's body, as the finger sees it through the battle camera.
        const engine::Vec3 at = camera->WorldToScreenPoint(horse->GetPosition() + engine::Vec3{0, 1.1f, 0});
        gesture_.push_back({engine::PointerInput::Kind::Down, {at.x, at.y}});
        gesture_.push_back({engine::PointerInput::Kind::Up, {at.x, at.y}});
        Wait(kAfterTap);
        return true;
    }
    return false;
}

bool AutoplayBot::PlayDrop(game::GameManager& hub) {
    game::DiceManager& dice = *hub.GetDiceManager();
    game::CardManager& cards = *hub.GetCardManager();
    PuzzleView view;
    std::vector<game::Dice*> tray;
    for (game::Dice* d : dice.SpawnedDices()) {
        if (d->IsAccepted() || !d->gameObject().ActiveInHierarchy()) continue;
        // True without a gesture or a wait: false would make the caller end the turn before this
        // die could be used.
        if (runtime_.tweens().IsTweening(d->gameObject())) return true;  // still flying in: wait
        // tray and view.dice grow together, so the planner's die index also finds the die here.
        tray.push_back(d);
        view.dice.push_back(d->GetDiceNumber());
        view.stored.push_back(d->IsStored());
    }
    const game::DiceStore::StoreItem* freeStoreSlot = nullptr;
    if (const game::DiceStore* store = dice.diceStore.Get())
        for (const auto& item : store->diceSlotItems)
            if (!item.isFilled && item.diceSlotIcon && item.diceSlotIcon->gameObject().ActiveInHierarchy()) {
                ++view.freeStoreSlots;
                if (!freeStoreSlot) freeStoreSlot = &item;
            }
    std::vector<game::Card*> live;
    for (game::Card* card : cards.Cards()) {
        if (!card->IsCardGoActive() || card->HasTaken() || !card->cardView) continue;
        PlannedCard planned;
        planned.value = CardValue(*card);
        const game::CardDiceSlot* slots[2] = {card->cardView->dice_1_Slot.Get(), card->cardView->dice_2_Slot.Get()};
        // Filled slots are left out. A card with no open slot is still added below, so live and
        // view.cards keep the same indexes, and the planner passes over it.
        for (int s = 0; s < 2; ++s)
            if (slots[s] && slots[s]->gameObject().ActiveInHierarchy() && !slots[s]->IsFilled())
                planned.openSlots.push_back({static_cast<int>(live.size()), s, slots[s]->GetDiceNumber(), slots[s]->IsSpecialSlot()});
        live.push_back(card);
        view.cards.push_back(planned);
    }
    const game::SpecialDiceSlot* special = dice.specialDiceSlot.Get();
    view.specialOpen = special && !special->IsDisabled() && special->gameObject().ActiveInHierarchy();
    // The 5 is only a filler: without a slot specialOpen is false and the planner does not compare
    // the number.
    view.specialNumber = special ? special->diceNumber : 5;
    for (const auto& h : dice.dicePositionHolders)
        if (h && !h->IsFilled()) ++view.freeTraySpots;

    const auto move = strategy_ == Strategy::Greedy ? PuzzlePlanner::FirstFit(view) : PuzzlePlanner::Next(view);
    if (!move) return false;
    const game::Dice* die = tray[static_cast<size_t>(move->die)];
    if (move->target == PuzzleMove::Target::Store) {
        // freeStoreSlot is set here, because the planner picks the store only when freeStoreSlots
        // is above zero and both are set in the same loop.
        Drag(die->gameObject(), freeStoreSlot->diceSlotIcon->gameObject());
        Wait(kAfterDrop);
        return true;
    }
    if (move->target == PuzzleMove::Target::SpecialSlot) {
        Drag(die->gameObject(), special->gameObject());
        Wait(kAfterSpecial);
        return true;
    }
    const game::Card* card = live[static_cast<size_t>(move->card)];
    const game::CardDiceSlot* slot = move->slot == 0 ? card->cardView->dice_1_Slot.Get() : card->cardView->dice_2_Slot.Get();
    Drag(die->gameObject(), slot->gameObject());
    Wait(kAfterDrop);
    return true;
}

}  // namespace bot
