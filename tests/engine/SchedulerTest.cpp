// Named timers and timed sequences against fixed 1/60 s steps.
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Checks when named timers fire and when suspended sequences resume, by writing down the frame
// number at each event. The fixture builds one object with a Clock and runs frame 0, so a test
// that then steps n frames ends at frame n. Timers find their callback through a bound name and
// append to pings or ticks. Sequences are coroutines that append to a log owned by the test, so
// the log must outlive the frames that are run.
class Clock : public ComponentOf<Clock> {
public:
    Clock() {
        // Timers are started by string, so these names must match the ones the tests pass to
        // Invoke and InvokeRepeating.
        BindMethod("Ping", &Clock::Ping);
        BindMethod("Tick", &Clock::Tick);
    }
    void Ping() { pings.push_back(runtime().time().frame); }
    void Tick() { ticks.push_back(runtime().time().frame); }
    std::vector<std::int64_t> pings, ticks;

    Sequence Steps(std::vector<std::string>* log, float wait) {
        log->push_back("a" + std::to_string(runtime().time().frame));
        co_await Wait(wait);
        log->push_back("b" + std::to_string(runtime().time().frame));
        co_await NextFrame();
        log->push_back("c" + std::to_string(runtime().time().frame));
        co_await Wait(wait);
        log->push_back("d" + std::to_string(runtime().time().frame));
    }
};

struct SchedulerTest : ::testing::Test {
    test::EngineFixture f;
    Clock* clock = nullptr;
    GameObject* owner = nullptr;
    void SetUp() override {
        f.Load([this](Scene& s) {
            owner = &s.CreateObject("Clock");
            clock = &owner->AddComponent<Clock>();
        });
        f.Frames(1);  // frame 0, t = 0
    }
};
}  // namespace

TEST_F(SchedulerTest, DelayedCallFiresOnTheFirstFrameItIsDue) {
    clock->Invoke("Ping", 0.05f);  // 3 frames of 1/60 s
    EXPECT_TRUE(clock->IsInvoking("Ping"));
    f.Frames(2);
    EXPECT_TRUE(clock->pings.empty());
    f.Frames(1);
    EXPECT_EQ(clock->pings, std::vector<std::int64_t>{3});
    EXPECT_FALSE(clock->IsInvoking("Ping"));
}

TEST_F(SchedulerTest, RepeatingTimerFiresOncePerFrameAndSkipsMissedIntervals) {
    clock->InvokeRepeating("Tick", 1.0f, 1.0f);
    f.Seconds(3.01);
    EXPECT_EQ(clock->ticks, (std::vector<std::int64_t>{60, 120, 180}));
    // A long frame spanning three intervals fires once.
    clock->ticks.clear();
    // Time jumps from about 3 to about 6.5, past the calls due at 4, 5 and 6.
    f.rt.Tick(3.5f);
    EXPECT_EQ(clock->ticks.size(), 1u);
    // This runs to about t = 7.1. The timer keeps its whole-second grid, so the call due at 7
    // comes; counted from the late call at 6.5 it would be due only at 7.5.
    f.Seconds(0.6);
    EXPECT_EQ(clock->ticks.size(), 2u) << "the next interval lies one second after the skipped ones";
    clock->CancelInvoke("Tick");
    f.Seconds(3);
    EXPECT_EQ(clock->ticks.size(), 2u);
}

TEST_F(SchedulerTest, SequenceRunsToItsFirstWaitAtOnceAndResumesOnFixedSteps) {
    std::vector<std::string> log;
    clock->StartSequence(clock->Steps(&log, 0.5f));
    EXPECT_EQ(log, std::vector<std::string>{"a0"});
    f.Seconds(2);
    // 0.5 s is 30 frames, counted from the frame that reaches the wait: 0 + 30 = 30, one more
    // frame is 31, and 31 + 30 = 61.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b30", "c31", "d61"}));
}

TEST_F(SchedulerTest, SequenceStopsAtItsNextWaitWhenItsOwnerGoes) {
    std::vector<std::string> log;
    clock->StartSequence(clock->Steps(&log, 0.5f));
    f.rt.Destroy(*owner);
    f.Seconds(2);
    EXPECT_EQ(log, std::vector<std::string>{"a0"});
}

TEST_F(SchedulerTest, SequenceStopsWhenItsObjectIsDeactivatedButCodeBetweenWaitsFinishes) {
    std::vector<std::string> log;
    // The lambda captures nothing and takes pointers as parameters: a coroutine copies its
    // parameters into its own frame, while captures stay in the lambda object.
    auto seq = [](Clock* c, GameObject* o, std::vector<std::string>* l) -> Sequence {
        l->push_back("start");
        co_await NextFrame();
        o->SetActive(false);
        l->push_back("after deactivation");  // same step: runs to the end
        co_await NextFrame();
        l->push_back("never");
        (void)c;
    };
    clock->StartSequence(seq(clock, owner, &log));
    f.Frames(4);
    owner->SetActive(true);
    f.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after deactivation"}));
}

TEST_F(SchedulerTest, UntilWaitsFrameByFrameForItsCondition) {
    bool ready = false;
    std::int64_t resumed = -1;
    auto seq = [](Clock* c, bool* r, std::int64_t* at) -> Sequence {
        auto isReady = [r] { return *r; };
        co_await Until(isReady);
        *at = c->runtime().time().frame;
    };
    clock->StartSequence(seq(clock, &ready, &resumed));
    f.Frames(5);
    EXPECT_EQ(resumed, -1);
    ready = true;
    f.Frames(1);
    // Frames 1 to 5 found the flag false; it is set between steps, so frame 6 is the first to see
    // it.
    EXPECT_EQ(resumed, 6);
}

TEST_F(SchedulerTest, SequenceWaitingOnAPredicateThatOwnsStateCanBeDestroyedWhileItWaits) {
    // The predicate holds the last reference to its state; destroying the waiting sequence (its
    // object goes) must release it exactly once.
    auto state = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = state;
    auto seq = [](std::shared_ptr<bool> s) -> Sequence {
        auto done = [s] { return *s; };
        co_await Until(done);
    };
    // The move empties the test's own pointer. The coroutine's parameter s and the copy captured
    // in done then keep the flag alive, and watch expires once they are gone.
    clock->StartSequence(seq(std::move(state)));
    f.Frames(2);
    EXPECT_FALSE(watch.expired());
    f.rt.Destroy(*owner);
    f.Frames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(SchedulerTest, StoppedSequenceNeverResumes) {
    std::vector<std::string> log;
    SequenceId id = clock->StartSequence(clock->Steps(&log, 0.1f));
    EXPECT_TRUE(f.rt.scheduler().IsRunning(id));
    clock->StopSequence(id);
    f.Seconds(1);
    EXPECT_EQ(log, std::vector<std::string>{"a0"});
    EXPECT_FALSE(f.rt.scheduler().IsRunning(id));
}
