// Animators as the units use them: states picked from bool parameters, attack events at clip times
// scaled by the playback speed and the "attackSpeed" float, events calling every component that
// binds the method, one-shot clips, and controllers read from template data with clear faults.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include <fstream>

#include "support/EngineFixture.h"
#include "support/TempDataDir.h"

using namespace engine;

namespace {
// States are listed by rank, since the first one whose conditions hold is taken: Dead beats
// Attack, Attack beats Walk, and Idle, which has no condition, comes last to catch the rest.
// Attack's events stand out of time order (0.74 before 0.26), yet they are expected at their clip
// times.
const char* kUnit = R"({
  "parameters": {"isMoving": false, "isAttacked": false, "isDead": false, "attackSpeed": 1.0},
  "clips": {"Idle": {"length": 1.0},
            "Walk": {"length": 0.8},
            "Attack": {"length": 1.0, "events": [{"time": 0.74, "method": "StopAttackk"},
                                                 {"time": 0.26, "method": "Attack"}]},
            "Die": {"length": 1.0, "loop": false, "events": [{"time": 1.0, "method": "Gone"}]}},
  "states": [{"name": "Dead", "clip": "Die", "when": {"isDead": true}},
             {"name": "Attack", "clip": "Attack", "when": {"isAttacked": true}, "speedParameter": "attackSpeed"},
             {"name": "Walk", "clip": "Walk", "when": {"isMoving": true}},
             {"name": "Idle", "clip": "Idle"}]})";

// Parses a controller that is expected to have no faults. errors.front() is evaluated only when
// the expectation fails, so the empty list of a good parse is not read.
std::shared_ptr<const AnimatorController> UnitController(const char* text) {
    std::vector<std::string> errors;
    auto c = AnimatorController::Parse(nlohmann::json::parse(text), "unit.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c;
}

// Logs the frames its animation events arrive in.
class Receiver : public ComponentOf<Receiver> {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    // Events find their receivers by these strings, so each must match a "method" in kUnit letter
    // for letter.
    Receiver() {
        BindMethod("Attack", &Receiver::Attack);
        BindMethod("StopAttackk", &Receiver::Stop);
        BindMethod("Gone", &Receiver::Gone);
    }
    // Writes entries such as "sound:Attack@6": the tag, the event, then the frames since start.
    // log must point to a list before the first event arrives.
    void Note(const char* what) { log->push_back(tag + what + "@" + std::to_string(runtime().time().frame - start)); }
    void Attack() { Note("Attack"); }
    void Stop() { Note("StopAttackk"); }
    void Gone() { Note("Gone"); }
    std::int64_t start = 0;
};

// Both receivers sit on the animator's own object, which is how one event reaches the two of them.
// The pointers only borrow components that live in the loaded scene.
struct AnimatorTest : ::testing::Test {
    test::EngineFixture f;
    Animator* anim = nullptr;
    Receiver *soldier = nullptr, *sound = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        f.Load([&](Scene& s) {
            GameObject& o = s.CreateObject("Soldier");
            anim = &o.AddComponent<Animator>(UnitController(kUnit));
            soldier = &o.AddComponent<Receiver>();
            sound = &o.AddComponent<Receiver>();
        });
        // One shared list also shows the order between the receivers: soldier was added first, and
        // its entry comes first at each event.
        soldier->log = sound->log = &log;
        sound->tag = "sound:";
        // Lets the animator enter its first state, so each test begins in Idle with the clip
        // already running.
        f.Frames(1);
    }
    // Frames are counted from the next one: the frame the parameters below are first seen in is 1.
    void StartCounting() { soldier->start = sound->start = f.rt.time().frame; }
};
}  // namespace

TEST_F(AnimatorTest, AttackEventsComeAtClipTimesScaledBySpeedAndTheFloatParameter) {
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->speed = 2;
    anim->SetFloat("attackSpeed", 1.5f);  // 3 clip seconds a second: 0.05 clip seconds a frame
    anim->SetBool("isAttacked", true);
    StartCounting();
    // A new state is taken and its clip advanced within the same frame, so after frame n the clip
    // has run n * 0.05. 27 frames make 1.35, which is one loop and 0.35.
    f.Frames(27);
    EXPECT_EQ(anim->CurrentState(), "Attack");
    EXPECT_EQ(anim->PreviousState(), "Idle");
    // 0.26 is reached in frame 6 (0.30), 0.74 in frame 15 (0.75); the clip loops after frame 20.
    EXPECT_EQ(log, (std::vector<std::string>{"Attack@6", "sound:Attack@6", "StopAttackk@15", "sound:StopAttackk@15",
                                             "Attack@26", "sound:Attack@26"}));
    EXPECT_NEAR(anim->ClipTime(), 0.35f, 1e-4);
    EXPECT_EQ(anim->Loops(), 1);

    // At playback speed 1 and attackSpeed 1 the clip runs in real time: the next blow a second later.
    log.clear();
    anim->speed = 1;
    anim->SetFloat("attackSpeed", 1);
    // From 0.35, one second of clip leads past 0.74, over the end and past 0.26 back to 0.35. Two
    // events, each logged by two receivers, make four entries.
    f.Frames(60);
    EXPECT_EQ(log.size(), 4u) << "one StopAttackk and one Attack in a second";
}

TEST_F(AnimatorTest, StatesFollowTheParametersInOrderAndAOneShotClipStopsAtItsEnd) {
    anim->SetBool("isMoving", true);
    f.Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Walk");
    anim->SetBool("isAttacked", true);  // earlier in the list than Walk
    f.Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Attack");
    EXPECT_NEAR(anim->ClipTime(), 1 / 60.0f, 1e-5) << "a new state starts its clip at 0";
    // Parameters are looked at when a frame runs, not when they are set. If the switch to false
    // took effect at once, the clip would begin again and read 1/60 below instead of 2/60.
    anim->SetBool("isAttacked", false);
    anim->SetBool("isAttacked", true);  // within one frame: no change of state, the clip goes on
    f.Frames(1);
    EXPECT_NEAR(anim->ClipTime(), 2 / 60.0f, 1e-5);

    // isAttacked is still true, so Dead wins by its place at the head of the list. The Attack clip
    // has run for two frames, about 0.033, which is short of its first event at 0.26, so the log
    // is still empty.
    anim->SetBool("isDead", true);
    StartCounting();
    // 90 frames are 1.5 seconds for a clip of one second. It ends in frame 60, and the other 30
    // frames show that the time stays put and the event does not repeat.
    f.Frames(90);
    EXPECT_EQ(anim->CurrentState(), "Dead");
    // The time is held exactly at the length, so plain equality works where the running times
    // above need a tolerance.
    EXPECT_EQ(anim->ClipTime(), 1.0f);
    EXPECT_EQ(anim->NormalizedTime(), 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Gone@60", "sound:Gone@60"})) << "an event at the end fires once";
}

TEST_F(AnimatorTest, ParametersByNameAndAnInactiveAnimatorStandsStillAndStartsAfreshWhenOnAgain) {
    EXPECT_TRUE(anim->HasParameter("isMoving"));
    EXPECT_FALSE(anim->HasParameter("isRunning"));
    // Setting an unknown name does not create the parameter, so reading it back gives false.
    anim->SetBool("isRunning", true);  // ignored
    EXPECT_FALSE(anim->GetBool("isRunning"));
    EXPECT_EQ(anim->GetFloat("attackSpeed"), 1.0f);

    anim->SetBool("isAttacked", true);
    f.Frames(10);
    EXPECT_GT(anim->ClipTime(), 0.1f);
    // This clears the current state, the previous state and the clip time but leaves the
    // parameters, so Attack returns below without being set again.
    anim->gameObject().SetActive(false);
    f.Frames(30);
    EXPECT_EQ(anim->ClipTime(), 0.0f) << "switched off, it waits at the start";
    EXPECT_EQ(anim->CurrentState(), "");
    anim->gameObject().SetActive(true);
    f.Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Attack") << "the parameters kept their values";
    EXPECT_NEAR(anim->ClipTime(), 1 / 60.0f, 1e-5) << "taken as a first state, from the clip's start";
    EXPECT_EQ(anim->PreviousState(), "");
    // Disabling the component alone, with its object still active, also puts the clip back to 0.
    anim->SetEnabled(false);
    f.Frames(30);
    EXPECT_EQ(anim->ClipTime(), 0.0f);
}

// For each faulty text Parse must return null and report the file, the path to the value and the
// reason, in that order.
TEST(AnimatorControllerTest, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Each element spells out Case because the loop can deduce the list's type only from typed
    // elements.
    for (const Case& c : {
             Case{R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "B"}]})", "u.json: states.S.clip: no clip named \"B\""},
             Case{R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "A", "when": {"isDaed": true}}]})",
                  "u.json: states.S.when.isDaed: no parameter of that name"},
             Case{R"({"parameters": {"f": 1.0}, "clips": {"A": {}}, "states": [{"name": "S", "clip": "A", "when": {"f": true}}]})",
                  "u.json: states.S.when.f: a float parameter's condition is an object like {\">\": 0.5}"},
             Case{R"({"clips": {"A": {"length": 1, "events": [{"time": 2, "method": "Attack"}]}}, "states": [{"name": "S", "clip": "A"}]})",
                  "u.json: clips.A.events[0].time: must lie within the clip (0 to its length)"},
             Case{R"({"clips": {"A": {"length": 0}}, "states": [{"name": "S", "clip": "A"}]})", "u.json: clips.A.length: must be above 0"},
             Case{R"({"clips": {"A": {}}, "states": []})", "u.json: states: must be a list of at least one state"},
         }) {
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorController::Parse(nlohmann::json::parse(c.json), "u.json", errors), nullptr) << c.json;
        ASSERT_FALSE(errors.empty()) << c.json;
        // Only the first error is compared, so a text may report more than one.
        EXPECT_EQ(errors.front(), c.fault);
    }
    test::TempDataDir dir;
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before it is loaded. missing.json is not written at all.
    std::ofstream(dir.File("broken.json")) << "{\"clips\": ";
    for (const char* file : {"missing.json", "broken.json"}) {
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorController::LoadFile(dir.File(file), errors), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this checks the path prefix and
        // leaves the reason open.
        EXPECT_EQ(errors[0].rfind(dir.File(file) + ":", 0), 0u) << errors[0];
    }
    // Float conditions compare.
    std::vector<std::string> errors;
    // Slow has two comparisons on one parameter, and both must hold. Clip A gives no length, which
    // is accepted.
    auto ctrl = AnimatorController::Parse(
        nlohmann::json::parse(R"({"parameters": {"v": 0.0}, "clips": {"A": {}},
          "states": [{"name": "Fast", "clip": "A", "when": {"v": {">": 2}}},
                     {"name": "Slow", "clip": "A", "when": {"v": {">": 0, "<=": 2}}},
                     {"name": "Still", "clip": "A"}]})"),
        "u.json", errors);
    ASSERT_TRUE(ctrl) << errors.front();
    // Choose takes the parameter values, here just v, and returns the index of the first state
    // that fits.
    EXPECT_EQ(ctrl->States()[ctrl->Choose({3})].name, "Fast");
    // 2 is not above 2, so Fast fails, while Slow includes its upper bound.
    EXPECT_EQ(ctrl->States()[ctrl->Choose({2})].name, "Slow");
    // 0 is not above 0 either, which leaves the state without a condition.
    EXPECT_EQ(ctrl->States()[ctrl->Choose({0})].name, "Still");
}
