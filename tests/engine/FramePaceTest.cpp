// The runtime's pace: several steps of game time in one drawn frame, and the paused clock. A game
// run at two steps a frame, or paused for a while, lives through exactly the steps, times and
// events of one run at one step a frame; only the drawn frames differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Everything a step runs, written down with the game time it ran at: updates, a repeating timer, a
// sequence's waits and a tween's values.
class PaceProbe : public ComponentOf<PaceProbe> {
public:
    std::vector<std::string>* log = nullptr;
    PaceProbe() { BindMethod("Ring", &PaceProbe::Ring); }
    void OnFirstFrame() override {
        InvokeRepeating("Ring", 0.1f, 0.25f);
        StartSequence(Blink());
        runtime().tweens().Float(*this, 0, 1, 0.5f, [this](float v) { Note("tween " + std::to_string(v)); });
    }
    void OnUpdate() override { Note("update"); }
    void Ring() { Note("ring"); }
    Sequence Blink() {
        for (int i = 0; i < 3; ++i) {
            co_await Wait(0.2f);
            Note("blink");
            co_await NextFrame();
            Note("next frame");
        }
    }
    void Note(const std::string& what) {
        if (log)
            log->push_back(std::to_string(runtime().time().frame) + " " + std::to_string(runtime().time().time) + " " +
                           what);
    }
};

// Asks for the steps a frame and the pause from inside a step, as the game does.
class PaceSetter : public ComponentOf<PaceSetter> {
public:
    int stepsAt = -1, steps = 1;  // at this step, set this many steps a frame
    int pauseAt = -1;             // at this step, pause
    void OnUpdate() override {
        if (runtime().time().frame == stepsAt) runtime().SetStepsPerFrame(steps);
        if (runtime().time().frame == pauseAt) runtime().SetPaused(true);
    }
};

struct Paced {
    test::EngineFixture f;
    std::vector<std::string> log;
    PaceSetter* setter = nullptr;
    int renders = 0;
    Paced() {
        f.rt.AddPhaseHandler(Phase::Render, [this] { ++renders; });
        f.Load([this](Scene& s) {
            auto& o = s.CreateObject("Probe");
            o.AddComponent<PaceProbe>().log = &log;
            setter = &o.AddComponent<PaceSetter>();
        });
    }
};
}  // namespace

TEST(FramePaceTest, TwoStepsAFrameLiveTheStepsOfOneAndDrawHalfTheFrames) {
    Paced one, two;
    two.setter->stepsAt = 0;
    two.setter->steps = 2;
    one.f.Seconds(1.0);
    two.f.Seconds(1.0);
    EXPECT_EQ(one.log, two.log) << "the same steps at the same times, in the same order";
    EXPECT_EQ(two.f.rt.time().frame, one.f.rt.time().frame);
    EXPECT_EQ(two.f.rt.time().time, one.f.rt.time().time);
    EXPECT_EQ(one.f.rt.time().drawnFrame, 60);
    EXPECT_EQ(two.f.rt.time().drawnFrame, 30) << "the first frame runs the start step and one more";
    EXPECT_EQ(two.renders, 31);
    EXPECT_EQ(one.renders, 61);
    // The trace counts drawn frames.
    two.f.rt.trace().Emit("probe");
    EXPECT_EQ(two.f.rt.trace().Captured().back()["frame"], 30);

    // A run's end cuts its last frame short: three steps more are two frames, and end on time.
    one.f.Seconds(0.05);
    two.f.Seconds(0.05);
    EXPECT_EQ(two.f.rt.time().frame, 63);
    EXPECT_EQ(two.f.rt.time().time, one.f.rt.time().time);
    EXPECT_EQ(two.f.rt.time().drawnFrame, 32);
}

TEST(FramePaceTest, TheStepsAFrameAreReadAfterEveryStepAndKeptInRange) {
    Paced p;
    p.f.Frames(3);  // steps 0..2
    p.setter->stepsAt = 4;
    p.setter->steps = 3;
    p.f.Frames(1);  // step 3
    EXPECT_EQ(p.f.rt.time().frame, 3);
    p.f.Frames(1);  // step 4 asks for three a frame: 5 and 6 follow in the same frame
    EXPECT_EQ(p.f.rt.time().frame, 6);
    EXPECT_EQ(p.f.rt.time().drawnFrame, 4);
    struct Case {
        int asked, taken;
    };
    for (Case c :
         {Case{0, 1}, Case{-5, 1}, Case{2, 2}, Case{Runtime::kMaxStepsPerFrame + 1, Runtime::kMaxStepsPerFrame}}) {
        p.f.rt.SetStepsPerFrame(c.asked);
        EXPECT_EQ(p.f.rt.StepsPerFrame(), c.taken) << c.asked;
    }
}

TEST(FramePaceTest, APausedClockStandsAndResumesWhereItStood) {
    Paced straight, paused;
    straight.f.Seconds(0.3);
    paused.f.Seconds(0.3);
    paused.setter->pauseAt = paused.f.rt.time().frame + 1;
    std::vector<std::string> phases;
    for (Phase phase : {Phase::Animators, Phase::Navigation, Phase::Cameras})
        paused.f.rt.AddPhaseHandler(phase,
                                    [&phases, phase] { phases.push_back(std::to_string(static_cast<int>(phase))); });
    paused.f.rt.SetStepsPerFrame(2);
    paused.f.Frames(1);
    ASSERT_TRUE(paused.f.rt.Paused());
    EXPECT_EQ(phases.size(), 3u) << "the step that paused ran to its end, and the frame's second step did not run";
    const double at = paused.f.rt.time().time;
    const auto logged = paused.log.size();
    const auto step = paused.f.rt.time().frame;
    const auto drawn = paused.f.rt.time().drawnFrame;
    const int renders = paused.renders;
    paused.f.Frames(90);
    EXPECT_EQ(paused.f.rt.time().time, at);
    EXPECT_EQ(paused.f.rt.time().frame, step);
    EXPECT_EQ(paused.log.size(), logged) << "no update, timer, sequence or tween ran";
    EXPECT_EQ(phases.size(), 3u) << "no animator, agent or camera step ran";
    EXPECT_EQ(paused.f.rt.time().drawnFrame, drawn + 90) << "paused frames are drawn";
    EXPECT_EQ(paused.renders, renders + 90);

    paused.f.rt.SetStepsPerFrame(1);
    paused.f.rt.SetPaused(false);
    straight.f.Seconds(1.0);
    paused.f.Seconds(1.0 - (at - 0.3));
    EXPECT_EQ(paused.log, straight.log) << "the paused run lives what the straight one does, at the same times";
    auto events = paused.f.rt.trace().Events("paused");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["paused"], true);
    EXPECT_EQ(events[1]["paused"], false);
    EXPECT_EQ(events[0]["t"], events[1]["t"]);
}

TEST(FramePaceTest, APausedFrameAnswersTheInterfaceAndRunsOnlyTheTweensThatRunWhilePaused) {
    test::EngineFixture f;
    Button* button = nullptr;
    GameObject* panel = nullptr;
    int clicks = 0;
    f.Load([&](Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.transform().EnsureRect();
        canvas.AddComponent<Canvas>();
        auto& b = s.CreateObject("Resume", &canvas);
        auto& rect = b.transform().EnsureRect();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {540, 960};
        rect.sizeDelta = {200, 100};
        b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
        panel = &s.CreateObject("Panel", &canvas);
        panel->transform().EnsureRect();
    });
    button->onClick.Subscribe([&] {
        ++clicks;
        f.rt.SetPaused(false);
    });
    f.Frames(2);
    int waiting = 0, going = 0;
    f.rt.tweens().Float(*panel, 0, 1, 0.5f, [&](float) { ++waiting; });
    f.rt.tweens().Float(*panel, 0, 1, 0.5f, [&](float) { ++going; }).SetRunsWhilePaused();
    f.rt.SetPaused(true);
    f.Frames(10);
    EXPECT_EQ(waiting, 0);
    EXPECT_EQ(going, 10);
    // The pointer still reaches the interface: the press and the release a frame later click.
    const Vec2 centre{540, 960};
    Pointer::Of(f.rt).Feed(PointerInput::Kind::Down, centre);
    f.Frames(1);
    Pointer::Of(f.rt).Feed(PointerInput::Kind::Up, centre);
    f.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f.rt.Paused());
    f.Frames(1);
    EXPECT_EQ(waiting, 1) << "the game's tweens go on once the clock does";
}

TEST(FramePaceTest, ThePauseHoldsTheSoundsOnTheGameClock) {
    test::EngineFixture f;
    f.rt.audio().AddClip(AudioClip::Silence("Horn", 0.5f));
    AudioSource* horn = nullptr;
    f.Load([&](Scene& s) {
        horn = &s.CreateObject("Horn").AddComponent<AudioSource>();
        horn->SetClip("Horn");
    });
    f.Frames(1);
    horn->Play();
    f.Seconds(0.25);
    f.rt.SetPaused(true);
    EXPECT_TRUE(f.rt.audio().Paused());
    f.Frames(120);
    EXPECT_TRUE(horn->IsPlaying()) << "held where it was";
    f.rt.SetPaused(false);
    EXPECT_FALSE(f.rt.audio().Paused());
    f.Seconds(0.2);
    EXPECT_TRUE(horn->IsPlaying());
    f.Seconds(0.1);
    EXPECT_FALSE(horn->IsPlaying()) << "its half second of clip is heard whole";
}

TEST(FramePaceTest, ARunThatStaysPausedGivesUpAfterTheFramesItsSecondsWouldDraw) {
    test::EngineFixture f;
    f.Frames(1);
    f.rt.SetPaused(true);
    f.Seconds(2.0);
    EXPECT_EQ(f.rt.time().time, 0.0);
    EXPECT_LE(f.rt.time().drawnFrame, 2 * 60 + 2);
    EXPECT_GE(f.rt.time().drawnFrame, 2 * 60);
}
