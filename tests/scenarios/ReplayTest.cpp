// Record and replay: a run driven by a script of named actions is recorded as raw pointer events;
// replaying the recording with the same seed gives the same trace, line for line. In process over a
// small scene that clicks, drags, taps the world and draws random numbers, and with the game binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Automation.h"
#include "engine/camera/Camera.h"
#include "engine/input/Collider.h"
#include "engine/input/IDragHandler.h"
#include "engine/navigation/NavAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {
// A file that cannot be opened gives an empty list and no error, so a caller that compares two
// results must also check that they hold something.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The temporary stream replaces whatever the file held and is closed at the end of the statement,
// so the script is complete on disk before the next statement reads it.
void WriteScript(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A die that follows the finger and reports where it was let go, and 0.05 s later its release.
class Die : public ComponentOf<Die>, public IDragHandler {
public:
    // Invoke finds the method by this text, so it must stay the same as the one passed in
    // OnEndDrag.
    Die() { BindMethod("Release", &Die::Release); }
    void OnDrag(const PointerEventData& e) override { transform().SetPosition({e.position.x, e.position.y, 0}); }
    // The release is put off rather than done here, so its random number is drawn in a later
    // frame. A replay matches only if delayed calls fall in the same order as before, not just the
    // pointer events.
    void OnEndDrag(const PointerEventData&) override {
        Vec3 p = transform().Position();
        runtime().trace().Emit("dropped", {{"x", p.x}, {"y", p.y}});
        Invoke("Release", 0.05f);
    }
    // The roll comes from the runtime's own generator, which the Roll button and the horse also
    // draw from. One draw more, or two swapped, would change the numbers after it and so the
    // trace.
    void Release() { runtime().trace().Emit("released", {{"roll", runtime().random().Range(1, 7)}}); }
};

// A horse that rides off when tapped.
class Horse : public ComponentOf<Horse> {
public:
    // The ride is along z from where the horse stands now, by a random length. It needs a NavAgent
    // on the same object, which BuildScene adds.
    void OnTap() override {
        auto* agent = gameObject().GetComponent<NavAgent>();
        agent->SetDestination(transform().Position() + Vec3{0, 0, float(runtime().random().Range(2, 6))});
    }
    // Arrival is polled every frame and stays true once reached, so the flag keeps the trace to
    // one line.
    void OnUpdate() override {
        auto* agent = gameObject().GetComponent<NavAgent>();
        if (agent->HasArrived() && !reported_) {
            reported_ = true;
            runtime().trace().Emit("horse_arrived", {{"z", transform().Position().z}});
        }
    }

private:
    // It is not reset by a new tap: a second ride would leave no line.
    bool reported_ = false;
};

void BuildScene(Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.transform().EnsureRect();
    canvas.AddComponent<Canvas>();
    // Both anchors sit on the parent's (0, 0) corner, so the position is counted from there and
    // sizeDelta is the full size. That lets the script aim at an element with raw coordinates, as
    // it does with (900, 150) for Roll.
    auto element = [&](const char* name, Vec2 at) -> GameObject& {
        GameObject& o = s.CreateObject(name, &canvas);
        RectTransform& r = o.transform().EnsureRect();
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = at;
        r.sizeDelta = {160, 160};
        o.AddComponent<Image>();
        return o;
    };
    // The two slots share a name on purpose: the script's "Canvas/Slot#2" needs a second one to
    // pick out.
    element("Slot", {800, 1200});
    element("Slot", {300, 1200});
    element("Die", {540, 300}).AddComponent<Die>();
    Button& roll = element("Roll", {900, 150}).AddComponent<Button>();
    // The handler copies this pointer, not a reference to the local, because it runs long after
    // BuildScene has returned.
    Runtime* rt = &s.runtime();
    roll.onClick.Subscribe([rt] { rt->trace().Emit("rolled", {{"value", rt->random().Range(1, 7)}}); });

    // The horse at (1, 0, 2) stands close to the point the camera looks at, (0, 0, 2). It has to
    // be in view, since a recorded tap on it is just a point on the screen.
    GameObject& cam = s.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 12, -12});
    cam.transform().LookAt({0, 0, 2});
    cam.AddComponent<Camera>();
    GameObject& horse = s.CreateObject("Army");
    GameObject& rider = s.CreateObject("Horse", &horse);
    rider.transform().SetPosition({1, 0, 2});
    rider.AddComponent<Collider>();
    // At full speed a ride of 6 units takes 6 / 4 = 1.5 s, so a horse tapped at 1.5 s arrives near
    // 3 s, within the 4 s the test plays.
    rider.AddComponent<NavAgent>().speed = 4;
    rider.AddComponent<Horse>();
}

// Each call starts a new engine with the same 42 and the same scene, so the script is the one
// thing that differs between two runs. A refused script is an EXPECT because ASSERT cannot be used
// in a function that returns a value. The automation is detached while the runtime it was attached
// to still exists.
std::vector<std::string> RunInProcess(const app::AutomationOptions& options, double seconds) {
    test::EngineFixture f(42);
    f.Load(BuildScene);
    std::string error;
    EXPECT_TRUE(app::AttachAutomation(f.rt, options, &error)) << error;
    f.Seconds(seconds);
    app::DetachAutomation();
    std::vector<std::string> lines;
    for (auto& l : f.rt.trace().Captured()) lines.push_back(l.dump());
    return lines;
}

// This searches the text of the line, so it relies on JSON written without spaces after the colon.
// The closing quote keeps "tap" from matching a longer event name that begins with it.
int Count(const std::vector<std::string>& lines, const std::string& ev) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("\"ev\":\"" + ev + "\"") != std::string::npos;
    }));
}
}  // namespace

TEST(ReplayTest, ARecordingOfNamedActionsReplaysToTheSameTraceInProcess) {
    test::TempDataDir dir;
    std::string script = dir.File("script.jsonl"), recording = dir.File("recording.jsonl");
    // Roll is pressed twice, once by name at 0.5 s and once by raw events at its own position from
    // 2.0 to 2.1 s, hence two "rolled" lines below.
    WriteScript(script,
          "{\"t\":0.5,\"tap\":\"Canvas/Roll\"}\n"
          "{\"t\":0.8,\"drag\":{\"from\":\"Canvas/Die\",\"to\":\"Canvas/Slot#2\"}}\n"
          "{\"t\":1.5,\"tap\":\"world:Army/Horse\"}\n"
          "{\"t\":2.0,\"pointer\":\"down\",\"x\":900,\"y\":150}\n"
          "{\"t\":2.1,\"pointer\":\"up\",\"x\":900,\"y\":150}\n");
    auto first = RunInProcess({script, recording, ""}, 4);
    EXPECT_EQ(Count(first, "rolled"), 2);
    EXPECT_EQ(Count(first, "dropped"), 1);
    EXPECT_EQ(Count(first, "released"), 1);
    EXPECT_EQ(Count(first, "tap"), 1);
    EXPECT_EQ(Count(first, "horse_arrived"), 1);
    // Two named taps, one drag and one raw press make four presses, each with a down and an up: 4
    // x 2 = 8. The moves of the drag are not in this count.
    EXPECT_EQ(Count(first, "pointer"), 8);

    auto recorded = ReadLines(recording);
    // Without this a missing recording would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(recorded.empty());
    for (auto& l : recorded) EXPECT_NE(l.find("\"pointer\""), std::string::npos) << "only raw events: " << l;

    // The recording now serves as the script. The length must equal that of the first run, or the
    // traces could differ by what happens at their ends.
    auto second = RunInProcess({recording, "", ""}, 4);
    EXPECT_EQ(first, second);
}

TEST(ReplayTest, AScriptThatCannotBeReadOrWouldBeOverwrittenIsRefused) {
    test::TempDataDir dir;
    test::EngineFixture f;
    std::string error;
    EXPECT_FALSE(app::AttachAutomation(f.rt, {dir.File("none.jsonl"), "", ""}, &error));
    EXPECT_EQ(error, "--replay: " + dir.File("none.jsonl") + ": cannot be read (missing?)");
    // The first line is valid and the second has a number for a path, so the ":2:" in the message
    // shows that lines count from 1. The fault is found on attaching, before any frame is played.
    WriteScript(dir.File("bad.jsonl"), "{\"t\":1,\"tap\":\"A\"}\n{\"t\":1,\"tap\":3}\n");
    EXPECT_FALSE(app::AttachAutomation(f.rt, {dir.File("bad.jsonl"), "", ""}, &error));
    EXPECT_EQ(error, dir.File("bad.jsonl") + ":2: \"tap\" must be an object path");
    WriteScript(dir.File("good.jsonl"), "{\"t\":1,\"tap\":\"A\"}\n");
    // Script and recording are the same file here. The refusal must come before the file is opened
    // for writing, which would empty it.
    EXPECT_FALSE(app::AttachAutomation(f.rt, {dir.File("good.jsonl"), dir.File("good.jsonl"), ""}, &error));
    EXPECT_EQ(ReadLines(dir.File("good.jsonl")).size(), 1u) << "the script is left as it was";
    // On some platforms a folder can be opened as a stream that yields nothing, and would then
    // pass for a script without actions.
    std::filesystem::create_directory(dir.File("folder.jsonl"));
    EXPECT_FALSE(app::AttachAutomation(f.rt, {dir.File("folder.jsonl"), "", ""}, &error)) << "no empty script";
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    app::DetachAutomation();
}

TEST(ReplayTest, TheGameRecordsAndReplaysToTheSameTrace) {
    namespace fs = std::filesystem;
    test::TempDataDir dir;
    std::string script = dir.File("script.jsonl"), recording = dir.File("recording.jsonl");
    std::string data = dir.File("data");
    // The actions begin at 2.0 s because the main menu takes a little over 1.5 s to come up.
    WriteScript(script,
          "{\"t\":2.0,\"tap\":\"Canvas/TitleBanner\"}\n"
          "{\"t\":2.3,\"pointer\":\"down\",\"x\":540,\"y\":1500}\n"
          "{\"t\":2.4,\"pointer\":\"move\",\"x\":600,\"y\":1400}\n"
          "{\"t\":2.5,\"pointer\":\"up\",\"x\":600,\"y\":1400}\n"
          "{\"t\":2.8,\"drag\":{\"from\":\"Canvas/TitleBanner\",\"to\":\"Canvas\"}}\n");
    auto run = [&](const std::string& args, const std::string& trace) {
        fs::remove_all(data);  // each run starts from the same (empty) saved state
        // Paths are quoted for the shell in case they hold spaces. Seed and length are fixed here
        // so that both runs share them.
        std::string cmd = "\"" + test::GameBinary() + "\" --headless --seconds 4 --seed 7 --data-dir \"" + data +
                          "\" --trace \"" + trace + "\" " + args + " 2>\"" + dir.File("stderr.txt") + "\"";
        int code = std::system(cmd.c_str());
        EXPECT_EQ(code, 0) << cmd << "\n" << ReadLines(dir.File("stderr.txt")).size() << " lines of errors";
        return ReadLines(trace);
    };
    auto first = run("--replay \"" + script + "\" --record \"" + recording + "\"", dir.File("first.trace"));
    // The tap, the raw press and the drag give a down and an up each, 3 x 2 = 6; the raw move at
    // 2.4 s is not counted.
    EXPECT_EQ(Count(first, "pointer"), 6);
    auto second = run("--replay \"" + recording + "\"", dir.File("second.trace"));
    // Two missing trace files would both read as empty and compare equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}
