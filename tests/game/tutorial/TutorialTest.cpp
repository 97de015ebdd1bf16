// The tutorial on the real scenes: where the finger goes and which message opens at each moment of
// the first battles and of the main menu, what each phase's stored key silences, and that the hints
// never stand in the player's way.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialView.h"
#include "support/BattleFixture.h"

namespace {
// These tests load the battle or the main menu with chosen stored phases, call the tutorial
// directly or tap as a player would, and then compare what is shown with what was traced. The
// trace shows which hints really opened and in what order, while the view shows where the finger
// stands and which text is up. Reading the trace also empties it, so each check covers just the
// steps since the last one. Lesson state lives partly in the scene and partly in stored keys,
// which is why some tests load a scene again or start a second fixture.
constexpr const char* kMessage = "Canvas/TutorialMessage";
constexpr const char* kClose = "Canvas/TutorialMessage/Window/CloseButton";

struct TutorialFixture : test::BattleFixture {
    // The battle (or the main menu) of a player whose stored phases are as given.
    explicit TutorialFixture(const char* scene = "GameScene", bool menuDone = false, bool firstDone = false,
                             bool secondDone = false) {
        // All three keys are written before the scene loads, since a stored phase takes effect
        // from the next load. The frame after the load lets the scene open its first hints, which
        // the tests then find in place.
        rt().prefs().SetInt("MainMenuPhaseFinished", menuDone ? 1 : 0);
        rt().prefs().SetInt("FirstPhaseFinished_Battle", firstDone ? 1 : 0);
        rt().prefs().SetInt("SecondPhaseFinished_Battle", secondDone ? 1 : 0);
        rt().LoadSceneNow(scene);
        Frames(1);
    }
    game::TutorialManager& tutorial() {
        // The manager is looked up on each call and not kept, because loading a scene again
        // replaces it.
        auto* t = engine::ObjectPath::Find(rt(), "TutorialManager")->GetComponent<game::TutorialManager>();
        return *t;
    }
    game::TutorialView& view() { return *tutorial().tutorialView.Get(); }
    engine::GameObject* At(const std::string& path) { return engine::ObjectPath::Find(rt(), path); }
    bool Shown(const std::string& path) {
        engine::GameObject* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    bool FingerShown() { return view().fingerGo->ActiveInHierarchy(); }
    bool MessageShown() { return Shown(kMessage); }
    std::string MessageText() { return view().messageText->text; }
    std::string Message(int i) { return tutorial().messageData.GetMessage(i); }
    // The hints traced since the last call, as "phase: hint".
    std::vector<std::string> Hints() {
        std::vector<std::string> out;
        for (const auto& e : rt().trace().Events("tutorial_hint"))
            out.push_back(e["phase"].get<std::string>() + ": " + e["hint"].get<std::string>());
        // This drops every captured event, not just the hints, so other events such as a dice roll
        // have to be read before this call. Tests also call Hints() and ignore the result to
        // discard what the opening traced.
        rt().trace().ClearCaptured();
        return out;
    }
    // The place is relative to the finger's parent, so it means something only together with
    // FingerParent().
    engine::Vec2 FingerAt() { return view().fingerGo->rect()->anchoredPosition; }
    engine::GameObject* FingerParent() { return view().fingerGo->Parent(); }
    engine::GameObject& Holder(int i) { return *tutorial().fingerTargetHolders[static_cast<size_t>(i)].holderGo.Get(); }
};
using Hints = std::vector<std::string>;
}  // namespace

TEST(TutorialTest, TheFirstBattleOpensWithTheFingerOnTheRollButtonAndItsMessage) {
    TutorialFixture f;
    ASSERT_TRUE(f.FingerShown());
    // The finger shares the button's parent, so equal anchored positions on the next line do mean
    // the same place on the screen.
    EXPECT_EQ(f.FingerParent(), f.At(test::kPanelPath + "RollButton")->Parent()) << "it moves with the puzzle panel";
    EXPECT_EQ(f.FingerAt(), f.Holder(0).rect()->anchoredPosition);
    EXPECT_TRUE(f.MessageShown());
    EXPECT_EQ(f.MessageText(), f.Message(0));
    EXPECT_FALSE(f.Message(0).empty());
    EXPECT_EQ(f.Hints(), (Hints{"first_battle: finger 0", "first_battle: message 0"}));
}

TEST(TutorialTest, FingerAndMessageLeaveTheButtonsBeneathThemPlayable) {
    TutorialFixture f;
    ASSERT_TRUE(f.FingerShown() && f.MessageShown());
    // The roll button under the finger rolls; the finger then jumps onto a new die.
    f.Tap(test::kPanelPath + "RollButton");
    // The wait gives the roll time to finish; the finger goes to a die only after that, which
    // shows in its new parent.
    f.Seconds(0.5);
    EXPECT_EQ(f.rt().trace().Events("dice_rolled").size(), 1u);
    EXPECT_EQ(f.FingerParent(), f.At(test::kPanelPath + "DiceArea"));
    // The close button is the panel's only catch of the pointer, and it closes the panel.
    f.Tap(kClose);
    EXPECT_FALSE(f.MessageShown());
    EXPECT_TRUE(f.FingerShown());
}

TEST(TutorialTest, EachFingerTargetComesWithItsOwnLessonOnceAScene) {
    TutorialFixture f;
    auto& t = f.tutorial();
    // The opening's finger 0 and message 0 are thrown away here, so the lists below start with
    // this test's own calls.
    f.Hints();
    t.ShowFinger_CardDiceSlot(1);  // no die in hand: on the target
    // The finger hangs one level above this holder's own parent, unlike the roll button's finger,
    // which sits beside its target.
    EXPECT_EQ(f.FingerParent(), f.Holder(1).Parent()->Parent());
    EXPECT_EQ(f.MessageText(), f.Message(1));
    t.ShowCardFilledMessage();
    EXPECT_FALSE(f.FingerShown()) << "the card message talks about the card just filled";
    EXPECT_EQ(f.MessageText(), f.Message(2));
    t.ShowFinger(2);
    // The second call adds nothing to the trace: the expected list below holds finger 2 and
    // message 7 once.
    t.ShowFinger(2);
    EXPECT_EQ(f.MessageText(), f.Message(7)) << "End turn's finger comes with End turn's lesson";
    EXPECT_EQ(f.Hints(), (Hints{"first_battle: finger 1", "first_battle: message 1", "first_battle: message 2",
                                "first_battle: finger 2", "first_battle: message 7"}))
        << "each lesson once a scene";

    // The 5+ lesson waits for a card slot filled in this scene (the slot tells the tutorial).
    t.ShowFinger(4);
    EXPECT_TRUE(f.Hints().empty());
    t.EnableSpecialSlot();
    t.ShowFinger(4);
    EXPECT_EQ(f.Hints(), (Hints{"first_battle: finger 4", "first_battle: message 4"}));

    // Message 5 is not a picture message: asking for it this way opens and traces nothing, while 6
    // does both.
    t.ShowPictureMessagePanel(5);
    EXPECT_TRUE(f.Hints().empty());
    t.ShowPictureMessagePanel(6);
    EXPECT_TRUE(f.Shown(std::string(kMessage) + "/Window/Picture"));
    EXPECT_EQ(f.MessageText(), f.Message(6));
    t.ShowPictureMessagePanel(6);
    EXPECT_EQ(f.Hints(), (Hints{"first_battle: message 6"}));
    t.ShowFinger(3);
    EXPECT_FALSE(f.Shown(std::string(kMessage) + "/Window/Picture")) << "a plain message hides the picture";
    // The dice store's finger is traced under the second battle's phase even in a first battle,
    // and showing it stores its own key at once, without waiting for a phase to end.
    EXPECT_EQ(f.Hints(), (Hints{"second_battle: finger 3", "second_battle: message 3"}));
    EXPECT_EQ(f.rt().prefs().GetInt("StoreLessonFinished_Battle"), 1);

    // The 5+ slot used: the walking finger stops in this scene.
    t.FinishFirstPhase();
    EXPECT_FALSE(f.FingerShown());
    EXPECT_FALSE(f.MessageShown());
    // The overload with a position and a parent is the one that points at a die. After
    // FinishFirstPhase it stays silent in the same scene, unlike after a mere save of the key.
    t.ShowFinger({10, 10, 0}, &f.At(test::kPanelPath + "DiceArea")->transform());
    t.ShowFinger_CardExactDiceSlot();
    EXPECT_TRUE(f.Hints().empty());
    EXPECT_FALSE(f.FingerShown());
}

TEST(TutorialTest, TheHorseLessonShowsUntilAHorseIsSentOutAndThatIsStored) {
    TutorialFixture f;
    auto& t = f.tutorial();
    f.Hints();
    engine::GameObject* world = f.view().worldFingerGo.Get();
    ASSERT_TRUE(world);
    EXPECT_FALSE(world->ActiveSelf());
    t.ShowHorseFinger(true, {2, 0, -3});
    EXPECT_TRUE(world->ActiveInHierarchy());
    EXPECT_EQ(world->transform().Position(), (engine::Vec3{2, 0, -3}));
    EXPECT_EQ(f.MessageText(), f.Message(5));
    // Showing the lesson stores nothing, so a player who leaves before sending out a horse will
    // see it again. The call with false below is what stores the key.
    EXPECT_EQ(f.rt().prefs().GetInt("SecondPhaseFinished_Battle"), 0);
    t.ShowHorseFinger(false, {});
    EXPECT_FALSE(world->ActiveSelf());
    EXPECT_FALSE(f.MessageShown());
    EXPECT_EQ(f.rt().prefs().GetInt("SecondPhaseFinished_Battle"), 1);
    t.ShowHorseFinger(true, {0, 0, 0});
    EXPECT_FALSE(world->ActiveSelf()) << "over for good";
    EXPECT_EQ(f.Hints(), (Hints{"second_battle: horse finger", "second_battle: message 5"}));
}

TEST(TutorialTest, AStoredPhaseSilencesItsCallsFromTheNextSceneOnButNotInThisOne) {
    struct Case {
        bool firstDone, secondDone;
        bool expectFinger, expectHorse;
    };
    // Both phases stored silence everything; the first alone leaves the horse lesson, and the
    // second alone leaves the battle finger. The two keys are thus shown to work independently.
    for (const Case c : {Case{true, true, false, false}, Case{true, false, false, true}, Case{false, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "first " << c.firstDone << " second " << c.secondDone);
        TutorialFixture f("GameScene", true, c.firstDone, c.secondDone);
        auto& t = f.tutorial();
        t.ShowPictureMessagePanel(6);
        t.ShowFinger(2);
        t.ShowCheckpointMessage();
        t.ShowFinger_CardExactDiceSlot();
        t.ShowFinger({1, 1, 0}, &f.At(test::kPanelPath + "DiceArea")->transform());
        // The menu's finger is asked for as well, with the menu phase stored, so it must not add a
        // hint in any of the cases.
        t.ShowFingerMainMenu(0);
        EXPECT_EQ(f.FingerShown(), c.expectFinger);
        t.ShowHorseFinger(true, {});
        EXPECT_EQ(f.view().worldFingerGo->ActiveSelf(), c.expectHorse);
        // Only with both phases stored must the trace be empty and the message shut; in the other
        // cases the phase still open has shown its own.
        if (!c.expectFinger && !c.expectHorse) {
            EXPECT_FALSE(f.MessageShown());
            EXPECT_TRUE(f.Hints().empty());
        }
    }
    // Saving during the scene stores the key but keeps this scene's hints going.
    TutorialFixture f;
    // Saving writes the key for later scenes and nothing more; the finger asked for below still
    // brings message 7 here.
    f.tutorial().SaveFirstPhaseFinished_Battle();
    f.tutorial().SaveSecondPhaseFinished_Battle();
    EXPECT_EQ(f.rt().prefs().GetInt("FirstPhaseFinished_Battle"), 1);
    EXPECT_EQ(f.rt().prefs().GetInt("SecondPhaseFinished_Battle"), 1);
    f.tutorial().ShowFinger(2);
    EXPECT_EQ(f.MessageText(), f.Message(7));
}

TEST(TutorialTest, TheStoreLessonKeepsItsOwnKeyWhateverThePhasesSay) {
    TutorialFixture f("GameScene", true, true, true);
    f.Hints();
    f.tutorial().ShowFinger(3);
    EXPECT_EQ(f.Hints(), (Hints{"second_battle: finger 3", "second_battle: message 3"})) << "phases all stored";
    EXPECT_EQ(f.rt().prefs().GetInt("StoreLessonFinished_Battle"), 1);
    // The stored values outlive the scene, so this load sees the key written above. A lesson
    // merely marked as shown in the scene would come back here.
    f.rt().LoadSceneNow("GameScene");
    f.Frames(1);
    f.tutorial().ShowFinger(3);
    EXPECT_TRUE(f.Hints().empty()) << "stored: never again";
}

TEST(TutorialTest, AMessageWithoutTextOpensAnEmptyPanel) {
    TutorialFixture f;
    // The panel is already open with message 0 when the texts are removed, so an empty text at the
    // end proves that it was replaced and not left over.
    f.tutorial().messageData.messages.clear();
    f.tutorial().ShowFinger(2);
    EXPECT_TRUE(f.MessageShown());
    EXPECT_EQ(f.MessageText(), "");
}

TEST(TutorialTest, TheFingersBobAroundWhereTheyRest) {
    TutorialFixture f;
    engine::GameObject* hand = f.view().fingerGo->Find("Hand");
    ASSERT_TRUE(hand && hand->rect());
    // The resting height is taken as the hand stands after the fixture's first frame; all the
    // limits below are measured from it.
    const engine::Vec2 rest = hand->rect()->anchoredPosition;
    float lowest = rest.y, highest = rest.y;
    for (int i = 0; i < 90; ++i) {
        f.Frames(1);
        lowest = std::min(lowest, hand->rect()->anchoredPosition.y);
        highest = std::max(highest, hand->rect()->anchoredPosition.y);
    }
    // The bob rises from its rest and comes back, never dipping below it by more than a rounding
    // error. A swing that went both ways would bring the hand below the place it was set to.
    EXPECT_GE(lowest, rest.y - 0.01f);
    EXPECT_GT(highest - lowest, 10.0f) << "it moves visibly";
    EXPECT_LT(highest - lowest, 60.0f) << "and gently";
}

TEST(TutorialTest, TheMainMenuTeachesTheUpgradesAfterTheFirstConquestAndThenItsPhaseIsOver) {
    TutorialFixture f("MainMenu");
    auto& t = f.tutorial();
    f.Hints();
    // Before the upgrade lesson a purchase teaches nothing, and the battle button stores nothing.
    t.ShowFingerMainMenu(1);
    // The menu phase can end only after its lessons have begun; otherwise a player who goes
    // straight to battle would lose them. The same call stores the key further down, once the
    // lessons have been shown.
    t.SaveMainMenuPhaseFinished_Battle();
    EXPECT_TRUE(f.Hints().empty());
    EXPECT_EQ(f.rt().prefs().GetInt("MainMenuPhaseFinished"), 0);

    t.ShowFingerMainMenu(0);  // the first menu after the first conquest
    EXPECT_TRUE(f.Shown("Canvas/TutorialFinger/Upgrade"));
    EXPECT_EQ(f.MessageText(), f.Message(0));
    t.HideFingerMainMenu(0);  // the upgrade tab opened
    EXPECT_FALSE(f.Shown("Canvas/TutorialFinger/Upgrade"));
    t.ShowFingerMainMenu(1);  // the first purchase
    EXPECT_TRUE(f.Shown("Canvas/TutorialFinger/Play"));
    EXPECT_EQ(f.MessageText(), f.Message(1));
    // No hide call comes in between: showing the third finger takes the second one away by itself.
    t.ShowFingerMainMenu(2);  // Play
    EXPECT_FALSE(f.Shown("Canvas/TutorialFinger/Play"));
    EXPECT_TRUE(f.Shown("Canvas/TutorialFinger/Battle"));
    EXPECT_EQ(f.MessageText(), f.Message(2)) << "the battle button's finger comes with its message";
    // A lesson already given in this scene is not repeated, and a battle finger is refused in the
    // menu; neither call appears in the list below.
    t.ShowFingerMainMenu(0);
    t.ShowFinger(1);  // the battle's lessons never open in the menu
    EXPECT_EQ(f.Hints(), (Hints{"main_menu: finger 0", "main_menu: message 0", "main_menu: finger 1",
                                "main_menu: message 1", "main_menu: finger 2", "main_menu: message 2"}));
    t.SaveMainMenuPhaseFinished_Battle();
    EXPECT_EQ(f.rt().prefs().GetInt("MainMenuPhaseFinished"), 1);

    // A second fixture with the menu phase stored stands for a later visit. Even the first lesson
    // stays silent, so the third is not merely waiting for its turn.
    TutorialFixture done("MainMenu", true);
    done.tutorial().ShowFingerMainMenu(0);
    done.tutorial().ShowFingerMainMenu(2);
    EXPECT_FALSE(done.Shown("Canvas/TutorialFinger"));
    EXPECT_FALSE(done.MessageShown());
}
