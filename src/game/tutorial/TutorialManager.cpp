/*
 * Chooses when each hint of the battle and the main menu appears, and drives the finger and
 * message panel through the view. In battle, hints come either from game events calling the public
 * methods or from the per-frame update, which reads the turn at rest. Both routes to a battle
 * lesson check CanTeach and end in OpenLesson, which marks the lesson taught for this scene. The
 * walking finger on dice and exact slots opens no message and may come back many times. What the
 * finger is on and whose message is open are remembered, so that later events take away just the
 * hint they have made stale.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/CloneMap.h"
#include "game/army/CavalryUnit.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/flow/Loader.h"
#include "game/puzzle/Card.h"
#include "game/puzzle/CardDiceSlot.h"
#include "game/puzzle/CardManager.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceManager.h"
#include "game/tutorial/TurnLessons.h"

namespace game {
namespace {
// These names go into the trace alone. The preference keys that store a finished phase are
// separate constants in the class, so a change here does not affect saved progress.
constexpr const char* kMainMenuPhase = "main_menu";
constexpr const char* kFirstBattlePhase = "first_battle";
constexpr const char* kSecondBattlePhase = "second_battle";

using Lesson = TutorialManager::Lesson;

// The phase is a label for the trace and gates nothing: CanTeach decides by its own flags, so
// Store is traced under the second battle yet has its own stored key.
struct LessonLook {
    int finger;  // the finger target it points at, or -1
    const char* phase;
    bool inField;
};

// By lesson, in the order of TutorialManager::Lesson.
constexpr LessonLook kLessons[TutorialManager::kLessonCount] = {
    {0, kFirstBattlePhase, false},    // Roll
    {1, kFirstBattlePhase, false},    // CardSlot
    {-1, kFirstBattlePhase, false},   // CardFilled
    {3, kSecondBattlePhase, false},   // Store
    {4, kFirstBattlePhase, false},    // SpecialSlot
    {-1, kSecondBattlePhase, false},  // Horse (the finger in the field; the message over the wave panel)
    {-1, kFirstBattlePhase, false},   // ExactSlot
    {2, kFirstBattlePhase, false},    // EndTurn
    {-1, kFirstBattlePhase, true},    // Checkpoint
};

// The table is read by the enum's value, so a lesson added or moved in the enum needs the same
// change in the table. An entry left out at the end would compile as zeros, which means finger 0
// and a null phase.
const LessonLook& LookOf(Lesson lesson) { return kLessons[static_cast<size_t>(lesson)]; }

// The lesson whose finger goes on target `index`.
bool LessonOfTarget(int index, Lesson& out) {
    // Finger targets and lessons are numbered differently: target 2 is found at entry 7, EndTurn.
    // An index of -1 matches CardFilled, the first entry without a finger, and TeachAtTarget then
    // stops because Holder(-1) is null.
    for (int i = 0; i < TutorialManager::kLessonCount; ++i)
        if (kLessons[i].finger == index) {
            out = static_cast<Lesson>(i);
            return true;
        }
    // On failure `out` is left untouched, so the caller must test the result before reading it.
    return false;
}

// The two enums share names but not values, so a cast would pick the wrong lesson: Store is 1 in
// TurnLessons and 3 here.
Lesson FromTurnLesson(TurnLessons::Lesson l) {
    switch (l) {
        case TurnLessons::Lesson::ExactSlot:
            return Lesson::ExactSlot;
        case TurnLessons::Lesson::Store:
            return Lesson::Store;
        case TurnLessons::Lesson::SpecialSlot:
            return Lesson::SpecialSlot;
        case TurnLessons::Lesson::EndTurn:
            break;
    }
    return Lesson::EndTurn;
}

engine::Transform* ParentOf(engine::Transform* t) { return t ? t->Parent() : nullptr; }

// The anchored position, under `parent`, of an element anchored at the parent's lower left that
// stands on the world point `at`.
engine::Vec2 AnchoredUnder(const engine::Transform& parent, engine::Vec3 at) {
    // The local point is measured from the parent's own origin, while the result must be measured
    // from its lower left corner. With a parent rectangle starting at (-400, -300), a local point
    // (100, 50) becomes (500, 350). A parent without a rectangle gets the local point as it is.
    engine::Vec3 local = parent.InverseTransformPoint(at);
    if (const engine::RectTransform* r = parent.Rect())
        local = local - engine::Vec3{r->LocalRect().x, r->LocalRect().y, 0};
    return {local.x, local.y};
}

// A phase finished once stays finished: stored again, it would only cost a write.
void StoreFinished(engine::Preferences& prefs, const char* key) {
    if (prefs.GetInt(key) != 1) prefs.SetInt(key, 1);
}
}  // namespace

// The handles held as fields, the view and the object of each finger target, go through the clone
// map here. A handle field added to the class belongs here too.
void TutorialManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(tutorialView);
    for (auto& h : fingerTargetHolders) map.Remap(h.holderGo);
}

void TutorialManager::OnCreate() {
    // These flags are this scene's copy, read once. Storing a phase later does not change them,
    // which is why the phases that end in mid-scene also have the flags isFirstPhaseFinished and
    // isSecondPhaseFinished.
    const engine::Preferences& prefs = runtime().prefs();
    isMainMenuPhaseFinished = prefs.GetInt(MainMenuPhaseFinishKey) == 1;
    isFirstPhaseFinishSaved_Battle = prefs.GetInt(FirstPhaseFinishKey) == 1;
    isSecondPhaseFinishSaved_Battle = prefs.GetInt(SecondPhaseFinishKey) == 1;
    isStoreLessonFinishSaved_Battle = prefs.GetInt(StoreLessonFinishKey) == 1;
}

void TutorialManager::OnUpdate() {
    if (GameManager* hub = Hub()) TeachTurn(*hub);
}

bool TutorialManager::InBattle() const { return InScene(Loader::Name(Loader::Scene::GameScene)); }

// Instance is consulted only while the battle scene is the active one, and it may still be null
// there, so callers test the result.
GameManager* TutorialManager::Hub() const { return InBattle() ? GameManager::Instance : nullptr; }

// The gate for the battle's lessons: not yet taught in this scene, in the battle, and not finished
// in an earlier one. The default case covers Roll, CardSlot, CardFilled, ExactSlot, EndTurn and
// Checkpoint. It ignores isFirstPhaseFinished, so EndTurn and Checkpoint can still come after the
// 5+ slot has been used.
bool TutorialManager::CanTeach(Lesson lesson) const {
    if (IsTaught(lesson) || !InBattle()) return false;
    switch (lesson) {
        case Lesson::Store:
            return !isStoreLessonFinishSaved_Battle;
        case Lesson::Horse:
            return !isSecondPhaseFinishSaved_Battle && !isSecondPhaseFinished;
        case Lesson::SpecialSlot:
            return !isFirstPhaseFinishSaved_Battle && isSpecialSlotHasOpened;
        default:
            return !isFirstPhaseFinishSaved_Battle;
    }
}

// Callers check CanTeach first; nothing here stops a second showing. The lesson's enum value
// doubles as the index of its message, and the lesson counts as taught even when there is no view
// to show it.
void TutorialManager::OpenLesson(Lesson lesson) {
    const int index = static_cast<int>(lesson);
    taught_[static_cast<size_t>(index)] = true;
    if (TutorialView* view = tutorialView.Get()) {
        const std::string text = messageData.GetMessage(index);
        if (lesson == Lesson::ExactSlot)
            view->OpenPicturedMessagePanel(text);
        else
            view->OpenMessagePanel(text,
                                   LookOf(lesson).inField ? TutorialView::Place::Field : TutorialView::Place::Rest);
    }
    openLesson_ = index;
    Trace(LookOf(lesson).phase, "message " + std::to_string(index));
    // This opens the way for PointAtExactSlot, which stays silent until the picture has explained
    // what an exact slot is.
    if (lesson == Lesson::ExactSlot) isPicturedMessageShown = true;
    // The store lesson is stored as finished on being shown, whether or not the player then stores
    // a die. The other phases wait for a save call from a later event.
    if (lesson == Lesson::Store) StoreFinished(runtime().prefs(), StoreLessonFinishKey);
}

void TutorialManager::TeachAtTarget(Lesson lesson) {
    const int target = LookOf(lesson).finger;
    FingerTargetHolder* h = Holder(target);
    if (!CanTeach(lesson) || !h || h->isTargeted) return;
    // The finger must be placed before the message opens, because PointAt closes the message panel
    // and would take the new text away with it.
    PointAt(target, ParentOf(&h->holderGo->transform()));
    Trace(LookOf(lesson).phase, "finger " + std::to_string(target));
    OpenLesson(lesson);
    h->isTargeted = true;
}

void TutorialManager::TeachTurn(GameManager& hub) {
    const auto wanted = [this](TurnLessons::Lesson l) { return CanTeach(FromTurnLesson(l)); };
    // Nothing left to teach at rest: the turn need not be read.
    bool any = false;
    // `any` short-circuits, so once one lesson is wanted the rest are not asked. When none is, the
    // frame ends here without the cost of reading the turn.
    for (TurnLessons::Lesson l : {TurnLessons::Lesson::ExactSlot, TurnLessons::Lesson::Store,
                                  TurnLessons::Lesson::SpecialSlot, TurnLessons::Lesson::EndTurn})
        any = any || wanted(l);
    if (!any) return;
    const TutorialView* view = tutorialView.Get();
    // An open message, from whichever lesson, holds back the next one until it has been up for
    // readingTime seconds. The lesson is not lost: it is looked for again each frame and shown if
    // it still fits.
    if (view && view->IsMessagePanelOpen() && view->MessagePanelOpenFor() < readingTime) return;
    const std::optional<TurnLessons::Turn> turn = TurnLessons::Read(hub);
    if (!turn) return;
    // One lesson at most comes out of a frame. If Store and EndTurn both fit, Store is shown now,
    // and EndTurn can follow after the reading time if the turn still calls for it.
    const std::optional<TurnLessons::Lesson> due = TurnLessons::First(*turn, wanted);
    if (!due) return;
    const Lesson lesson = FromTurnLesson(*due);
    if (LookOf(lesson).finger >= 0)
        TeachAtTarget(lesson);
    else {
        // Of the lessons that come from the turn, ExactSlot is the one without a finger. A finger
        // left from an earlier hint would point at something its message does not speak of.
        SetFingerActive(false);
        OpenLesson(lesson);
    }
}

TutorialManager::FingerTargetHolder* TutorialManager::Holder(int index) {
    // A negative index is a normal input, since lessons without a finger carry -1. A holder whose
    // object is gone also gives null, so callers may use holderGo without testing it again.
    if (index < 0 || index >= static_cast<int>(fingerTargetHolders.size())) return nullptr;
    FingerTargetHolder& h = fingerTargetHolders[static_cast<size_t>(index)];
    return h.holderGo ? &h : nullptr;
}

// Hiding the finger also forgets what it was on. Showing it records nothing, so PointAt and
// PointAtSlot set pointing_ themselves afterwards.
void TutorialManager::SetFingerActive(bool active) {
    if (engine::GameObject* f = tutorialView ? tutorialView->GetFingerGo() : nullptr) f->SetActive(active);
    if (!active) {
        pointing_ = Pointing::Nothing;
        pointedTarget_ = -1;
    }
}

void TutorialManager::PointAt(int targetIndex, engine::Transform* parent) {
    TutorialView* view = tutorialView.Get();
    const FingerTargetHolder* holder = Holder(targetIndex);
    if (!view || !holder) return;
    view->CloseMessagePanel();
    SetFingerActive(true);
    const engine::RectTransform* r = holder->holderGo->rect();
    // The holder's anchored position and its turn about z are copied to the finger, so the pose is
    // set by placing the holder. Without a rectangle the finger goes to the parent's zero
    // position.
    const engine::Vec2 at = r ? r->anchoredPosition : engine::Vec2{};
    view->SetFingerPosition({at.x, at.y, 0}, parent, holder->holderGo->transform().LocalEulerAngles().z);
    pointing_ = Pointing::Target;
    pointedTarget_ = targetIndex;
}

bool TutorialManager::InScene(const char* sceneName) const { return runtime().scenes().ActiveSceneName() == sceneName; }

void TutorialManager::Trace(const char* phase, const std::string& hint) const {
    runtime().trace().Emit("tutorial_hint", {{"phase", phase}, {"hint", hint}});
}

// Called by an event, this skips both the reading pause and the check of the turn that TeachTurn
// makes. CanTeach and the target's isTargeted flag still apply.
void TutorialManager::ShowFinger(int targetHolderIndex) {
    Lesson lesson;
    if (LessonOfTarget(targetHolderIndex, lesson)) TeachAtTarget(lesson);
}

const CardDiceSlot* TutorialManager::SlotTaking(int number, bool exactOnly) const {
    const GameManager* hub = Hub();
    const CardManager* cards = hub ? hub->GetCardManager() : nullptr;
    if (!cards) return nullptr;
    // The search follows the card manager's order and tries a card's first slot before its second,
    // so with several matches the earliest wins. Inactive cards, taken cards and cards without a
    // view are passed over.
    for (const Card* card : cards->Cards()) {
        if (!card->IsCardGoActive() || card->HasTaken() || !card->cardView) continue;
        for (const CardDiceSlot* slot : {card->cardView->dice_1_Slot.Get(), card->cardView->dice_2_Slot.Get()})
            if (slot && slot->gameObject().ActiveInHierarchy() && (!exactOnly || slot->IsSpecialSlot()) &&
                slot->WouldTake(number))
                return slot;
    }
    return nullptr;
}

void TutorialManager::PointAtSlot(const CardDiceSlot& slot) {
    // The finger goes under the puzzle panel, where the card slot's target lives.
    FingerTargetHolder* cardTarget = Holder(LookOf(Lesson::CardSlot).finger);
    TutorialView* view = tutorialView.Get();
    const engine::RectTransform* r = slot.gameObject().rect();
    // The panel is two levels above the card slot's target, the same parent TeachCardSlot uses
    // when no die is known. Without that target there is no panel to place the finger under, so no
    // finger is shown.
    engine::Transform* panel = cardTarget ? ParentOf(ParentOf(&cardTarget->holderGo->transform())) : nullptr;
    if (!view || !r || !panel) return;
    const engine::Vec2 centre = AnchoredUnder(*panel, {r->WorldRect().Center().x, r->WorldRect().Center().y, 0});
    // Starting from the first pose gives the fallback when every pose covers a card. If the first
    // covers one and the second is clear, the second is used. With no poses configured the tip
    // sits on the slot's centre, unturned.
    FingerPose pose = slotFingers.empty() ? FingerPose{} : slotFingers.front();
    for (const FingerPose& p : slotFingers)
        if (ClearOfCards(*panel, centre + p.offset, p.rotation, slot.card.Get())) {
            pose = p;
            break;
        }
    const engine::Vec2 at = centre + pose.offset;
    view->CloseMessagePanel();
    SetFingerActive(true);
    view->SetFingerPosition({at.x, at.y, 0}, panel, pose.rotation);
    // pointedTarget_ may still hold an older index here. That does no harm because DieStored reads
    // it only when pointing_ is Target.
    pointing_ = Pointing::Slot;
}

// Compares one upright box around the whole finger with the face of each dealt card. The box can
// be larger than the drawn hand, so a pose may be refused although the hand itself would just miss
// the card.
bool TutorialManager::ClearOfCards(const engine::Transform& parent, engine::Vec2 tip, float rotation,
                                   const Card* own) const {
    const TutorialView* view = tutorialView.Get();
    const engine::GameObject* finger = view ? view->GetFingerGo() : nullptr;
    const GameManager* hub = Hub();
    const CardManager* cards = hub ? hub->GetCardManager() : nullptr;
    // With no finger or no cards there is nothing to cover, so the place counts as clear.
    if (!finger || !cards) return true;
    // The box of the finger's parts (their rectangles, turned as they are, at rest and bobbed
    // away), turned about the tip and put on it.
    const engine::Quat turn = engine::Quat::Euler({0, 0, rotation});
    // The box starts as the single point of the tip, so it contains the tip even if the finger has
    // no parts with a rectangle.
    float minX = tip.x, minY = tip.y, maxX = tip.x, maxY = tip.y;
    for (const auto& child : finger->Children()) {
        const engine::RectTransform* r = child->rect();
        if (!r) continue;
        engine::Vec3 bob{};
        for (const TutorialView::Bob& b : view->bobbingGo)
            if (b.go.Get() == child.get()) bob = b.offset;
        const engine::Rect box = r->LocalRect();
        const engine::Transform& t = child->transform();
        // Each corner is taken twice, at rest and moved by the part's bob, so the box also spans
        // what lies between the two. A part that does not bob has a zero offset and gives the same
        // corners again.
        for (const engine::Vec3 lift : {engine::Vec3{}, bob})
            for (const engine::Vec2 corner :
                 {engine::Vec2{box.x, box.y}, engine::Vec2{box.x + box.width, box.y},
                  engine::Vec2{box.x, box.y + box.height}, engine::Vec2{box.x + box.width, box.y + box.height}}) {
                const engine::Vec3 inFinger =
                    t.LocalPosition() + lift + t.LocalRotation() * engine::Vec3{corner.x, corner.y, 0};
                // The finger's origin is its tip, so turning about the origin swings the hand
                // around the point it shows. With tip (200, 100) and a rotation of 180, a corner
                // 50 below the tip lands 50 above it, at (200, 150).
                const engine::Vec3 at = turn * inFinger;
                minX = std::min(minX, tip.x + at.x);
                maxX = std::max(maxX, tip.x + at.x);
                minY = std::min(minY, tip.y + at.y);
                maxY = std::max(maxY, tip.y + at.y);
            }
    }
    for (const Card* card : cards->Cards()) {
        // The card that owns the slot is left out, since a finger on its slot has to lie over it.
        // Callers pointing at a die pass null, and then no card is excused.
        if (card == own || !card->IsCardGoActive() || card->HasTaken()) continue;
        const engine::RectTransform* face = card->cardGo->rect();
        if (!face) continue;
        const engine::Rect w = face->WorldRect();
        // Two opposite corners are enough to describe the face while the parent is not turned
        // against the world.
        const engine::Vec2 lo = AnchoredUnder(parent, {w.x, w.y, 0});
        const engine::Vec2 hi = AnchoredUnder(parent, {w.x + w.width, w.y + w.height, 0});
        // The comparisons are strict, so boxes that only touch do not overlap: a finger ending at
        // x 200 is clear of a card that starts at x 200.
        if (maxX > lo.x && minX < hi.x && maxY > lo.y && minY < hi.y) return false;
    }
    return true;
}

std::optional<int> TutorialManager::CarriedNumber() const {
    const GameManager* hub = Hub();
    const Dice* carried = hub && hub->GetDiceManager() ? hub->GetDiceManager()->GetCurrentDice() : nullptr;
    if (!carried) return std::nullopt;
    return carried->GetDiceNumber();
}

bool TutorialManager::TeachCardSlot(std::optional<int> number) {
    const int target = LookOf(Lesson::CardSlot).finger;
    FingerTargetHolder* h = Holder(target);
    if (!CanTeach(Lesson::CardSlot) || !h || h->isTargeted) return false;
    // On a slot that takes the die in hand (none takes it: the lesson waits for another die);
    // with no die known, on the target.
    if (number) {
        const CardDiceSlot* slot = SlotTaking(*number, false);
        // Nothing has been marked yet at this point, so the lesson stays available for the next
        // die picked up.
        if (!slot) return false;
        PointAtSlot(*slot);
    } else {
        PointAt(target, ParentOf(ParentOf(&h->holderGo->transform())));
    }
    Trace(kFirstBattlePhase, "finger " + std::to_string(target));
    OpenLesson(Lesson::CardSlot);
    // The target counts as used even when the finger went to another slot, and the true result
    // keeps DiePickedUp from moving the finger again.
    h->isTargeted = true;
    return true;
}

bool TutorialManager::PointAtExactSlot(std::optional<int> number) {
    // The number is required because the finger goes to a slot that fits this very die. Nothing is
    // marked as taught, so this hint repeats with each suitable die until the phase ends.
    if (isFirstPhaseFinishSaved_Battle || isFirstPhaseFinished || !isPicturedMessageShown || !number) return false;
    const CardDiceSlot* slot = SlotTaking(*number, true);
    if (!slot) return false;
    PointAtSlot(*slot);
    Trace(kFirstBattlePhase, "finger on exact slot");
    return true;
}

void TutorialManager::ShowFinger_CardDiceSlot(int targetHolderIndex) {
    if (targetHolderIndex == LookOf(Lesson::CardSlot).finger) TeachCardSlot(CarriedNumber());
}

void TutorialManager::ShowFinger_CardExactDiceSlot() { PointAtExactSlot(CarriedNumber()); }

void TutorialManager::DiePickedUp(int number) {
    // The order matters: the card slot lesson has the first claim on a die, and the exact slot is
    // tried only if that lesson was not shown.
    if (TeachCardSlot(number) || PointAtExactSlot(number)) return;
    // A walking finger left where it was would point at the die now in hand, or at a slot that
    // this die does not go to.
    if (pointing_ == Pointing::Die || pointing_ == Pointing::Slot) SetFingerActive(false);
}

void TutorialManager::ShowFinger_SpecialSlot(int targetHolderIndex) {
    const GameManager* hub = Hub();
    const std::optional<TurnLessons::Turn> turn = hub ? TurnLessons::Read(*hub) : std::nullopt;
    // The turn is read afresh here, because the event may come while the dice or cards are still
    // moving. In that case nothing is shown, and TeachTurn can bring the lesson once the turn is
    // at rest.
    if (!turn || !TurnLessons::Fits(TurnLessons::Lesson::SpecialSlot, *turn)) return;
    if (LookOf(Lesson::SpecialSlot).finger == targetHolderIndex) TeachAtTarget(Lesson::SpecialSlot);
}

// CanTeach refuses the SpecialSlot lesson until this has been called; nothing in this class sets
// the flag back.
void TutorialManager::EnableSpecialSlot() { isSpecialSlotHasOpened = true; }

void TutorialManager::ShowCardFilledMessage() {
    if (!CanTeach(Lesson::CardFilled)) return;
    // The finger was on the slot the die has just filled.
    SetFingerActive(false);
    OpenLesson(Lesson::CardFilled);
}

void TutorialManager::DieStored() {
    // A finger that has moved on to another target, a die or a slot is left alone. The message
    // stays open so that it can be read to the end.
    if (pointing_ == Pointing::Target && pointedTarget_ == LookOf(Lesson::Store).finger) SetFingerActive(false);
}

void TutorialManager::FinishFirstPhase() {
    if (isFirstPhaseFinishSaved_Battle) return;
    // This ends the walking finger for the scene but stores nothing; SaveFirstPhaseFinished_Battle
    // does that separately.
    isFirstPhaseFinished = true;
    HideFingerAndMessagePanel();
}

void TutorialManager::ShowFinger(engine::Vec3 position, engine::Transform* parent) {
    if (isFirstPhaseFinishSaved_Battle || isFirstPhaseFinished) return;
    TutorialView* view = tutorialView.Get();
    engine::GameObject* finger = view ? view->GetFingerGo() : nullptr;
    if (!finger) return;
    const engine::Vec2 tip{position.x + dieFinger.offset.x, position.y + dieFinger.offset.y};
    // When the hand would cover a card, the finger is left as it was, neither moved nor hidden.
    // Without a parent the test is skipped, since the cards could not be measured in its units.
    if (parent && !ClearOfCards(*parent, tip, dieFinger.rotation, nullptr)) return;
    finger->SetActive(true);
    finger->transform().SetAsLastSibling();
    view->SetFingerPosition({tip.x, tip.y, 0}, parent, dieFinger.rotation);
    pointing_ = Pointing::Die;
    Trace(kFirstBattlePhase, "finger on die");
}

// This clears the screen finger and the panel. The finger in the field is not touched: it is shown
// and hidden through ShowWorldFingerGo.
void TutorialManager::HideFingerAndMessagePanel() {
    SetFingerActive(false);
    if (TutorialView* view = tutorialView.Get()) view->CloseMessagePanel();
    openLesson_ = -1;
}

void TutorialManager::ShowPictureMessagePanel(int index) {
    if (index != static_cast<int>(Lesson::ExactSlot) || !CanTeach(Lesson::ExactSlot)) return;
    OpenLesson(Lesson::ExactSlot);
}

void TutorialManager::FightStarted() {
    if (!CanTeach(Lesson::Horse)) return;
    const GameManager* hub = Hub();
    const PlayerArmyManager* army = hub ? hub->GetPlayerArmyManager() : nullptr;
    if (!army) return;
    for (const I_Soldier* soldier : army->GetSoldierList()) {
        const auto* horse = dynamic_cast<const CavalryUnit*>(soldier);
        const CavalryMovement* movement = horse ? horse->Movement() : nullptr;
        // The first horse in the list that is able to move, is not leaving and is not dying gets
        // the finger. If none qualifies, nothing is marked and the next fight tries again.
        if (!movement || !movement->CanMove() || movement->IsLeaving() || horse->IsDying()) continue;
        ShowHorseFinger(true, horse->GetPosition());
        return;
    }
}

void TutorialManager::PuzzleTurnStarted() {
    TutorialView* view = tutorialView.Get();
    if (!view) return;
    view->ShowWorldFingerGo(false, {});
    // The horses stay home in the puzzle; what the checkpoint message says still holds, read
    // where the puzzle leaves room for it.
    if (openLesson_ == static_cast<int>(Lesson::Horse)) {
        // The horse lesson stays taught for this scene, but its phase is stored only once a horse
        // is sent out, so a later battle can show it again.
        view->CloseMessagePanel();
        openLesson_ = -1;
    } else if (openLesson_ == static_cast<int>(Lesson::Checkpoint)) {
        view->PlaceMessagePanel(TutorialView::Place::Rest);
    }
}

void TutorialManager::ShowHorseFinger(bool isShown, engine::Vec3 position) {
    TutorialView* view = tutorialView.Get();
    if (isShown) {
        if (!CanTeach(Lesson::Horse)) return;
        if (view) view->ShowWorldFingerGo(true, position);
        Trace(kSecondBattlePhase, "horse finger");
        OpenLesson(Lesson::Horse);
        return;
    }
    // A horse sent out: the player knows how, whether the lesson came or not.
    if (isSecondPhaseFinishSaved_Battle || isSecondPhaseFinished) return;
    // The saved flag keeps its value from the start of the scene, so this one is what stops the
    // lesson and makes later horses return early above.
    isSecondPhaseFinished = true;
    if (view) view->ShowWorldFingerGo(false, {});
    if (openLesson_ == static_cast<int>(Lesson::Horse)) {
        if (view) view->CloseMessagePanel();
        openLesson_ = -1;
    }
    SaveSecondPhaseFinished_Battle();
}

void TutorialManager::ShowCheckpointMessage() {
    // The test uses the flag read when the scene began, so the message can still open if the first
    // phase has already been stored in this scene.
    if (!CanTeach(Lesson::Checkpoint)) return;
    OpenLesson(Lesson::Checkpoint);
}

void TutorialManager::ShowFingerMainMenu(int targetHolderIndex) {
    FingerTargetHolder* h = Holder(targetHolderIndex);
    if (isMainMenuPhaseFinished || !h || h->isTargeted) return;
    // The lesson after a purchase belongs to the upgrade lesson of this menu.
    if (targetHolderIndex == 1) {
        // The finger on target 1 needs target 0 to have been shown in this same scene, as
        // isTargeted is not stored. A purchase without that lesson shows nothing and leaves target
        // 1 unused.
        const FingerTargetHolder* upgradeTab = Holder(kUpgradeTabFinger);
        if (!upgradeTab || !upgradeTab->isTargeted) return;
    }
    if (TutorialView* view = tutorialView.Get()) {
        view->CloseMessagePanel();
        SetFingerActive(true);
        view->DisableMainMenuFingers();
        view->SetFingerPosition_MainMenu(targetHolderIndex);
    }
    Trace(kMainMenuPhase, "finger " + std::to_string(targetHolderIndex));
    // In the menu the message has the same index as the finger target. The old panel was closed
    // above, so this must come after it.
    ShowConquerMessage(targetHolderIndex);
    h->isTargeted = true;
}

void TutorialManager::HideFingerMainMenu(int targetHolderIndex) {
    const FingerTargetHolder* h = Holder(targetHolderIndex);
    // Only the target's object is hidden. isTargeted stays set, so ShowFingerMainMenu will not
    // bring this finger back in the same scene.
    if (h && h->holderGo->ActiveSelf()) h->holderGo->SetActive(false);
}

void TutorialManager::ShowConquerMessage(int index) {
    if (isMainMenuPhaseFinished || !InScene(Loader::Name(Loader::Scene::MainMenu)) || index < 0 ||
        index > kLastConquerMessage)
        return;
    if (TutorialView* view = tutorialView.Get()) view->OpenMessagePanel(messageData.GetMessage(index));
    Trace(kMainMenuPhase, "message " + std::to_string(index));
}

void TutorialManager::SaveMainMenuPhaseFinished_Battle() {
    const FingerTargetHolder* upgradeTab = Holder(kUpgradeTabFinger);
    // If the upgrade tab was not pointed at in this scene, nothing is stored and the menu's
    // lessons remain for a later visit.
    if (upgradeTab && upgradeTab->isTargeted) StoreFinished(runtime().prefs(), MainMenuPhaseFinishKey);
}

// Only the preference is written; the lessons of the running scene go on by the copy that OnCreate
// read.
void TutorialManager::SaveFirstPhaseFinished_Battle() { StoreFinished(runtime().prefs(), FirstPhaseFinishKey); }

void TutorialManager::SaveSecondPhaseFinished_Battle() { StoreFinished(runtime().prefs(), SecondPhaseFinishKey); }

}  // namespace game
