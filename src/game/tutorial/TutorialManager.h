// The hints of the first battles and of the main menu: fingers that point at what to do next and
// short messages. It only shows and hides hints (through its TutorialView) and stores its own
// phases; nothing in the game depends on what it shows.
//
// The battle's lessons, each with its message of the same index (TutorialMessageData.json):
//   0 Roll        the battle's first frame: the finger on Roll
//   1 CardSlot    the first die picked up that a card slot takes: the finger on that slot
//   2 CardFilled  the first die that fills a card slot (the finger goes)
//   3 Store       a die on the tray first has no use and the store has room (TurnLessons): the
//                 finger on the dice store
//   4 SpecialSlot once a card slot has been filled, a 5 or a 6 on the tray that the 5+ slot
//                 takes: the finger on the 5+ slot
//   5 Horse       the start of the first fight with a horse that can be sent out: the finger in
//                 the field above it, until a horse is sent out
//   6 ExactSlot   a dealt card first shows an exact slot: the message with its picture
//   7 EndTurn     the turn rolled and no die at hand fits any slot any more: the finger on End turn
//   8 Checkpoint  the first boss's death, once its checkpoint is stored
// Lessons 3, 4, 6 and 7 come when the turn at rest shows their moment (read every frame, see
// TurnLessons), one at a time; one that finds another message open leaves it `readingTime`
// seconds to be read first. Message 8 opens between the fight's wave panel and its banners, and
// moves to the message's place of rest when the puzzle comes back; message 5 opens at that place
// of rest (over the wave panel, clear of the banners, the army and the King). Between the lessons the finger walks with
// the first battle's dice: onto each die that lands, where the finger leaves every dealt card in
// sight (finger on die), and with each die picked up onto an exact slot that takes it (finger on
// exact slot, once the exact slot's lesson has been shown), until a die is let go over the 5+ slot.
// A finger on a card slot points from below it, or from above where a card lies below.
//
// The main menu's lessons (MainMenuTutorialMessageData.json): Play points at the battle button
// (finger 2, message 2); the first menu after the first conquest points at the upgrade tab
// (finger 0, message 0), which loses its finger once opened; the first purchase after that points
// at Play (finger 1, message 1).
//
// Phases, each stored once over and read when the manager is created (one that ends during the
// scene is stored at once, but this scene's copy keeps running):
//   "MainMenuPhaseFinished"       the menu's lessons; stored at the battle button once the
//                                 upgrade lesson has been shown in that menu
//   "FirstPhaseFinished_Battle"   lessons 0, 1, 2, 4, 6, 7, 8 and the walking finger; stored at
//                                 the first boss's death
//   "SecondPhaseFinished_Battle"  the horse lesson; stored when a horse is sent out
//   "StoreLessonFinished_Battle"  the store lesson (traced with the second phase's name, as it
//                                 mostly comes in a later battle); stored when it is shown
// Each lesson is shown at most once per scene, and each finger target at most once (its holder
// becomes targeted). Every hint shown is traced as "tutorial_hint" with the phase and what was
// shown ("finger 2", "message 7").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/config/TutorialMessageData.h"
#include "game/tutorial/TutorialView.h"

namespace engine {
class Transform;
}

namespace game {

class Card;
class CardDiceSlot;
class GameManager;

class TutorialManager : public engine::ComponentOf<TutorialManager> {
public:
    // The battle's lessons, by the index of their message.
    enum class Lesson { Roll, CardSlot, CardFilled, Store, SpecialSlot, Horse, ExactSlot, EndTurn, Checkpoint };
    static constexpr int kLessonCount = 9;

    struct FingerTargetHolder {
        bool isTargeted = false;  // the finger has been shown on this target in this scene
        // Where the finger goes: this object's anchored position, under its parent, turned as it is.
        engine::Handle<engine::GameObject> holderGo;
    };
    // How the finger points at a die or a card slot: its tip this far from the thing's centre (in
    // the finger parent's units), turned by `rotation` degrees.
    struct FingerPose {
        engine::Vec2 offset{};
        float rotation = 0;
    };

    engine::Handle<TutorialView> tutorialView;            // configured
    TutorialMessageData messageData;                      // configured: this scene's texts
    std::vector<FingerTargetHolder> fingerTargetHolders;  // configured: the finger's targets by index
    // The finger on a landed die; none where the hand would cover a dealt card.
    FingerPose dieFinger;  // configured
    // The finger on a card slot: the first pose whose hand covers no other dealt card (else the
    // first).
    std::vector<FingerPose> slotFingers;  // configured
    float readingTime = 2.5f;             // configured
    bool isPicturedMessageShown = false;
    bool isSpecialSlotHasOpened = false;
    bool isFirstPhaseFinished = false;   // the 5+ slot used: the walking finger stops in this scene
    bool isSecondPhaseFinished = false;  // a horse sent out in this scene
    bool isMainMenuPhaseFinished = false;
    bool isFirstPhaseFinishSaved_Battle = false;
    bool isSecondPhaseFinishSaved_Battle = false;
    bool isStoreLessonFinishSaved_Battle = false;

    void OnCreate() override;
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The lesson of a finger target (0 Roll, 1 CardSlot, 2 EndTurn, 3 Store, 4 SpecialSlot) with
    // the finger on the target, at once.
    void ShowFinger(int targetHolderIndex);
    // The finger on a die that lands at `position` under `parent` (the die's anchored position).
    void ShowFinger(engine::Vec3 position, engine::Transform* parent);
    // A die of `number` picked up: the card slot lesson the first time, else the finger on an
    // exact slot that takes it; a finger left on a die or a slot goes.
    void DiePickedUp(int number);
    void ShowFinger_CardDiceSlot(int targetHolderIndex);
    void ShowFinger_CardExactDiceSlot();
    // The 5+ lesson, when the turn at rest shows its moment.
    void ShowFinger_SpecialSlot(int targetHolderIndex);
    void EnableSpecialSlot();
    void ShowCardFilledMessage();
    // A die went into the store: the store's finger has done its work.
    void DieStored();
    void FinishFirstPhase();
    void HideFingerAndMessagePanel();
    void ShowPictureMessagePanel(int index);
    // A fight begins: the horse lesson over a horse that can be sent out.
    void FightStarted();
    // The puzzle is back: the field's finger and messages go.
    void PuzzleTurnStarted();
    // Shown: the horse lesson above `position`; not shown: a horse is sent out, which ends it.
    void ShowHorseFinger(bool isShown, engine::Vec3 position);
    void ShowCheckpointMessage();
    void ShowFingerMainMenu(int targetHolderIndex);
    void HideFingerMainMenu(int targetHolderIndex);
    // The battle button: stores the menu's phase once its upgrade lesson has been shown here.
    void SaveMainMenuPhaseFinished_Battle();
    void SaveFirstPhaseFinished_Battle();
    void SaveSecondPhaseFinished_Battle();

    bool IsTaught(Lesson lesson) const { return taught_[static_cast<size_t>(lesson)]; }

private:
    static constexpr const char* MainMenuPhaseFinishKey = "MainMenuPhaseFinished";
    static constexpr const char* FirstPhaseFinishKey = "FirstPhaseFinished_Battle";
    static constexpr const char* SecondPhaseFinishKey = "SecondPhaseFinished_Battle";
    static constexpr const char* StoreLessonFinishKey = "StoreLessonFinished_Battle";
    static constexpr int kLastConquerMessage = 2;
    static constexpr int kUpgradeTabFinger = 0;

    // What the screen finger is on: walking fingers go when their die or slot is done with.
    enum class Pointing { Nothing, Target, Die, Slot };

    bool InBattle() const;
    // The battle's hub, in the battle.
    GameManager* Hub() const;
    // Whether the lesson may still be shown in this scene.
    bool CanTeach(Lesson lesson) const;
    // Opens the lesson's message (traced) and marks it taught.
    void OpenLesson(Lesson lesson);
    // The lesson with the finger on its target (traced), then its message.
    void TeachAtTarget(Lesson lesson);
    // The lesson of the turn at rest, when one fits and the open message has been read.
    void TeachTurn(GameManager& hub);
    // The first open slot of the dealt cards that takes a die of `number` (only exact slots when
    // `exactOnly`); null when none does.
    const CardDiceSlot* SlotTaking(int number, bool exactOnly) const;
    void PointAtSlot(const CardDiceSlot& slot);
    // Whether the finger under `parent` with its tip at `tip` (an anchored position) turned by
    // `rotation` leaves every dealt card but `own` uncovered, hand, ring and bob included.
    bool ClearOfCards(const engine::Transform& parent, engine::Vec2 tip, float rotation, const Card* own) const;
    // The number of the die in hand, in a battle.
    std::optional<int> CarriedNumber() const;
    // The card slot lesson for a die of `number` in hand, or the walking finger onto an exact slot
    // that takes it; whether it was shown.
    bool TeachCardSlot(std::optional<int> number);
    bool PointAtExactSlot(std::optional<int> number);
    void ShowConquerMessage(int index);

    // The holder at `index` when it exists and has its object.
    FingerTargetHolder* Holder(int index);
    // Closes the message, shows the finger and puts it on the target, under `parent`.
    void PointAt(int targetIndex, engine::Transform* parent);
    void SetFingerActive(bool active);
    bool InScene(const char* sceneName) const;
    void Trace(const char* phase, const std::string& hint) const;

    std::array<bool, kLessonCount> taught_{};
    Pointing pointing_ = Pointing::Nothing;
    int pointedTarget_ = -1;  // the target the finger is on (Pointing::Target)
    int openLesson_ = -1;     // the lesson whose message is open, if one is
};

}  // namespace game
