// Animators posing a soldier's parts: samples between keys and across the loop, the crossfade from
// the pose at a change of state, parts left at rest, a frozen animator, parts a template lacks or
// loses, and controllers that share clip files, with the faults of broken pose data.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"

using namespace engine;

namespace {
// Walk's arm turns about y from a rest that is rolled about z, so "rest, then the key's turn"
// and "the key's turn, then rest" come out apart.
const char* kSoldier = R"({
  "parameters": {"isMoving": false, "isAttacked": false, "isDead": false},
  "blend": 0.2,
  "clips": {
    "Idle": {"length": 1.0},
    "Walk": {"length": 0.8, "tracks": {
        "Model/Body/LeftLeg": [{"time": 0, "rotation": [30, 0, 0]}, {"time": 0.4, "rotation": [-30, 0, 0]},
                               {"time": 0.8, "rotation": [30, 0, 0]}],
        "Model/Body": [{"time": 0.2, "position": [0, 0.1, 0]}, {"time": 0.6, "position": [0, 0.3, 0], "scale": [1, 2, 1]}],
        "Model/Body/RightArm": [{"time": 0}, {"time": 0.8, "rotation": [0, 90, 0]}]}},
    "Attack": {"length": 0.5, "tracks": {
        "Model/Body/RightArm": [{"time": 0, "rotation": [-90, 0, 0]}],
        "Model/Body/RightArm/Weapon": [{"time": 0, "scale": [1, 1.5, 1]}]}},
    "Die": {"length": 1.0, "loop": false, "tracks": {
        "Model": [{"time": 0}, {"time": 0.5, "rotation": [-90, 0, 0]}],
        "Model/Body/Shield": [{"time": 0, "position": [0, 1, 0]}]}}},
  "states": [{"name": "Dead", "clip": "Die", "when": {"isDead": true}, "blend": 0},
             {"name": "Attack", "clip": "Attack", "when": {"isAttacked": true}, "blend": 0.1},
             {"name": "Walk", "clip": "Walk", "when": {"isMoving": true}},
             {"name": "Idle", "clip": "Idle"}]})";

std::shared_ptr<const AnimatorController> SoldierController(const char* text) {
    std::vector<std::string> errors;
    auto c = AnimatorController::Parse(nlohmann::json::parse(text), "soldier.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c;
}

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
Pose PoseOf(const GameObject& o) {
    return {o.transform().LocalPosition(), o.transform().LocalRotation(), o.transform().LocalScale()};
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_LT(Vec3::Distance(a, b), 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against ("
                                           << b.x << ", " << b.y << ", " << b.z << ")";
}
// (The angle between two near rotations reads to about 0.05 degrees.)
void ExpectNear(Quat a, Quat b, const char* what) { EXPECT_LT(Quat::Angle(a, b), 0.1f) << what; }
void ExpectPose(const GameObject& o, const Pose& p) {
    const std::string name = o.Name();
    ExpectNear(o.transform().LocalPosition(), p.position, (name + " position").c_str());
    ExpectNear(o.transform().LocalRotation(), p.rotation, (name + " rotation").c_str());
    ExpectNear(o.transform().LocalScale(), p.scale, (name + " scale").c_str());
}

struct AnimatorPoseTest : ::testing::Test {
    test::EngineFixture f;
    Animator* anim = nullptr;
    GameObject *root = nullptr, *model = nullptr, *body = nullptr, *leftLeg = nullptr, *rightArm = nullptr,
               *weapon = nullptr;
    // The rest poses, as built.
    Pose modelRest, bodyRest, legRest, armRest, weaponRest;

    void SetUp() override {
        f.Load([&](Scene& s) {
            root = &s.CreateObject("Soldier");
            model = &root->AddChild("Model");
            body = &model->AddChild("Body");
            leftLeg = &body->AddChild("LeftLeg");
            body->AddChild("RightLeg");
            rightArm = &body->AddChild("RightArm");
            weapon = &rightArm->AddChild("Weapon");
            body->transform().SetLocalPosition({0, 0.5f, 0});
            body->transform().SetLocalScale({1, 1.1f, 1});
            leftLeg->transform().SetLocalPosition({-0.1f, 0, 0});
            rightArm->transform().SetLocalPosition({0.3f, 0.4f, 0});
            rightArm->transform().SetLocalEulerAngles({0, 0, 10});
            weapon->transform().SetLocalScale({2, 2, 2});
            anim = &root->AddComponent<Animator>(SoldierController(kSoldier));
        });
        modelRest = PoseOf(*model);
        bodyRest = PoseOf(*body);
        legRest = PoseOf(*leftLeg);
        armRest = PoseOf(*rightArm);
        weaponRest = PoseOf(*weapon);
        f.Frames(1);
        ASSERT_EQ(anim->CurrentState(), "Idle");
    }
    static Pose Turned(const Pose& rest, Vec3 degrees) { return {rest.position, rest.rotation * Quat::Euler(degrees), rest.scale}; }
    // Walks until the crossfade into Walk is over, leaving the clip `clipFrames` frames in.
    void WalkFor(int clipFrames) {
        anim->SetBool("isMoving", true);
        f.Frames(clipFrames);
        ASSERT_EQ(anim->CurrentState(), "Walk");
        ASSERT_NEAR(anim->BlendWeight(), 1.0f, 1e-6);
    }
};
}  // namespace

TEST_F(AnimatorPoseTest, PartsFollowTheKeysBetweenThemAndAcrossTheLoop) {
    root->transform().SetLocalEulerAngles({0, 123, 0});  // game code turns the unit to its enemy
    WalkFor(15);                                         // 0.25 s into Walk
    EXPECT_NEAR(anim->ClipTime(), 0.25f, 1e-5);
    // The leg swings from 30 to -30 over 0.4 s; the body moves and stretches between 0.2 and 0.6;
    // the arm turns 90 degrees over the whole clip, after its rest roll.
    ExpectPose(*leftLeg, Turned(legRest, {-7.5f, 0, 0}));
    ExpectPose(*body, {bodyRest.position + Vec3{0, 0.125f, 0}, bodyRest.rotation, bodyRest.scale.Scaled({1, 1.125f, 1})});
    ExpectPose(*rightArm, Turned(armRest, {0, 28.125f, 0}));

    f.Frames(32);  // 0.78 s: after its last key the body holds it to the end of the loop
    ExpectPose(*body, {bodyRest.position + Vec3{0, 0.3f, 0}, bodyRest.rotation, bodyRest.scale.Scaled({1, 2, 1})});
    f.Frames(7);  // 0.9 s: 0.1 s into the second loop, the body before its first key holds that key
    EXPECT_EQ(anim->Loops(), 1);
    EXPECT_NEAR(anim->ClipTime(), 0.1f, 1e-5);
    ExpectPose(*leftLeg, Turned(legRest, {15, 0, 0}));
    ExpectPose(*body, {bodyRest.position + Vec3{0, 0.1f, 0}, bodyRest.rotation, bodyRest.scale});
    ExpectPose(*rightArm, Turned(armRest, {0, 11.25f, 0}));

    ExpectNear(root->transform().LocalEulerAngles(), {0, 123, 0}, "the unit's own turn is game code's");
    ExpectNear(root->transform().LocalPosition(), {}, "the unit's own position");
}

TEST_F(AnimatorPoseTest, ACrossfadeRunsFromThePoseAtTheChangeAndLeavesUnnamedPartsAtRest) {
    // Walk blends in over the controller's 0.2 s.
    anim->SetBool("isMoving", true);
    f.Frames(6);
    EXPECT_NEAR(anim->BlendWeight(), 0.5f, 1e-4);
    f.Frames(12);  // 0.3 s into Walk: leg, body and arm all away from rest
    const Pose leg = PoseOf(*leftLeg), arm = PoseOf(*rightArm), bodyAt = PoseOf(*body), weaponAt = PoseOf(*weapon);
    ASSERT_GT(Quat::Angle(leg.rotation, legRest.rotation), 10.0f);

    // Attack blends in over its own 0.1 s: halfway after 3 frames. It names the arm and the weapon;
    // the leg and the body head back to rest.
    anim->SetBool("isAttacked", true);
    f.Frames(3);
    ASSERT_EQ(anim->CurrentState(), "Attack");
    EXPECT_NEAR(anim->BlendWeight(), 0.5f, 1e-4);
    const Pose armTarget = Turned(armRest, {-90, 0, 0});
    ExpectPose(*rightArm, {arm.position, Quat::Slerp(arm.rotation, armTarget.rotation, 0.5f), arm.scale});
    ExpectPose(*leftLeg, {leg.position, Quat::Slerp(leg.rotation, legRest.rotation, 0.5f), leg.scale});
    ExpectPose(*body, {Vec3::Lerp(bodyAt.position, bodyRest.position, 0.5f), bodyRest.rotation,
                       Vec3::Lerp(bodyAt.scale, bodyRest.scale, 0.5f)});
    ExpectPose(*weapon, {weaponRest.position, weaponRest.rotation, Vec3::Lerp(weaponAt.scale, {2, 3, 2}, 0.5f)});

    f.Frames(3);
    EXPECT_NEAR(anim->BlendWeight(), 1.0f, 1e-6);
    ExpectPose(*rightArm, armTarget);
    ExpectPose(*leftLeg, legRest);
    ExpectPose(*body, bodyRest);
    ExpectPose(*model, modelRest);

    // A change in the middle of a blend starts from where the blend had got to.
    anim->SetBool("isAttacked", false);  // back to Walk, 0.2 s
    f.Frames(3);
    const Pose midway = PoseOf(*rightArm);
    anim->SetBool("isAttacked", true);  // and to Attack again before Walk has blended in
    f.Frames(3);
    ExpectPose(*rightArm, {arm.position, Quat::Slerp(midway.rotation, armTarget.rotation, 0.5f), arm.scale});
}

TEST_F(AnimatorPoseTest, SpeedZeroFreezesThePoseAndAStoppedAnimatorLeavesIt) {
    anim->SetBool("isMoving", true);
    f.Frames(6);  // halfway into Walk
    anim->speed = 0;
    f.Frames(1);
    const float clipTime = anim->ClipTime();
    const Pose leg = PoseOf(*leftLeg), bodyAt = PoseOf(*body);
    f.Frames(30);
    EXPECT_EQ(anim->ClipTime(), clipTime);
    EXPECT_NEAR(anim->BlendWeight(), 0.5f, 1e-4) << "the blend waits too";
    ExpectPose(*leftLeg, leg);
    ExpectPose(*body, bodyAt);

    anim->speed = -1;  // counts as 0
    f.Frames(10);
    ExpectPose(*leftLeg, leg);

    anim->speed = 1;
    f.Frames(6);
    EXPECT_NEAR(anim->BlendWeight(), 1.0f, 1e-6) << "the blend goes on from where it stopped";

    // Disabled or inactive, the animator is not stepped: its parts keep their pose, even against
    // a change of state.
    const Pose walking = PoseOf(*leftLeg);
    anim->SetEnabled(false);
    anim->SetBool("isDead", true);
    f.Frames(20);
    ExpectPose(*leftLeg, walking);
    ExpectPose(*model, modelRest);
}

TEST_F(AnimatorPoseTest, PartsATemplateLacksAreReportedAndSkippedAndLostPartsAreLeftAlone) {
    std::vector<std::string> missing;
    EXPECT_TRUE(anim->MissingParts(missing));
    EXPECT_EQ(missing, std::vector<std::string>{"Model/Body/Shield"});
    EXPECT_EQ(anim->Controller()->Parts().size(), 6u);

    // A shield added to the template satisfies the builders' check; this animator bound its parts
    // before, so it goes on without one.
    GameObject& shield = body->AddChild("Shield");
    missing.clear();
    EXPECT_TRUE(anim->Controller()->CheckParts(*root, missing));
    EXPECT_TRUE(missing.empty());

    // The fall plays without the shield and holds its last key once the clip is over.
    anim->SetBool("isDead", true);
    f.Frames(90);
    EXPECT_EQ(anim->CurrentState(), "Dead");
    ExpectPose(*model, Turned(modelRest, {-90, 0, 0}));
    ExpectNear(shield.transform().LocalPosition(), {}, "a part that did not answer to its path");

    // The weapon goes (a soldier disarmed) and the attack plays on around the gap.
    anim->SetBool("isDead", false);
    anim->SetBool("isAttacked", true);
    f.Frames(3);
    f.rt.Destroy(*weapon);
    f.Frames(10);
    ExpectPose(*rightArm, Turned(armRest, {-90, 0, 0}));

    // A new weapon in the hand is posed once the animator finds its parts again; the others were
    // put back at rest and bound anew, so their rests did not take in the pose.
    GameObject& sword = rightArm->AddChild("Weapon");
    anim->Rebind();
    ExpectPose(*rightArm, armRest);
    f.Frames(1);
    ExpectNear(sword.transform().LocalScale(), {1, 1.5f, 1}, "the new weapon");
    ExpectPose(*rightArm, Turned(armRest, {-90, 0, 0}));
}

TEST(AnimatorControllerTest, PoseFaultsNameTheFileAndThePlace) {
    struct Case {
        const char* tracks;  // the tracks of clip A (length 1)
        const char* fault;
    };
    // Each fault as it follows "u.json: clips.A.tracks".
    for (const Case& c : {
             Case{R"({"Model/Body": [{"time": 0.5}, {"time": 0.2}]})",
                  ".Model/Body[1].time: must be later than the key before it (at 0.5)"},
             Case{R"({"Model": [{"time": 0.5}, {"time": 0.5}]})", ".Model[1].time: must be later than the key before it (at 0.5)"},
             Case{R"({"Model": [{"time": 1.5}]})", ".Model[0].time: must lie within the clip (0 to its length)"},
             Case{R"({"Model": [{"time": -0.1}]})", ".Model[0].time: must lie within the clip (0 to its length)"},
             Case{R"({"Model": [{"rotation": [0, 0, 0]}]})", ".Model[0].time: is missing"},
             Case{R"({"Model": [{"time": "0"}]})", ".Model[0].time: is \"0\", must be a number"},
             Case{R"({"Model": [{"time": 0, "rotation": [0, "x", 0]}]})", ".Model[0].rotation[1]: is \"x\", must be a number"},
             Case{R"({"Model": [{"time": 0, "position": [0, 1]}]})", ".Model[0].position: has 2 numbers, must have 3 [x, y, z]"},
             Case{R"({"Model": [{"time": 0, "scale": 2}]})", ".Model[0].scale: is 2, must be a list of 3 numbers [x, y, z]"},
             Case{R"({"Model": [{"time": 0, "rotaton": [0, 9, 0]}]})", ".Model[0].rotaton: unknown field"},
             Case{R"({"Model": []})", ".Model: is empty, must have at least 1 key"},
             Case{R"({"Model": {"time": 0}})", ".Model: is an object, must be a list of keys"},
             Case{R"({"Model": [3]})", ".Model[0]: is 3, must be an object"},
             Case{R"({"Model//Body": [{"time": 0}]})",
                  ".Model//Body: has an empty name in it: a part path is child names joined by '/' (\"Model/Body/RightArm\")"},
             Case{R"({"/Model": [{"time": 0}]})",
                  "./Model: has an empty name in it: a part path is child names joined by '/' (\"Model/Body/RightArm\")"},
             Case{R"({"Model/": [{"time": 0}]})",
                  ".Model/: has an empty name in it: a part path is child names joined by '/' (\"Model/Body/RightArm\")"},
             Case{R"({"": [{"time": 0}]})", ".: names the animator's own object, which is never posed (name a part under it)"},
             Case{R"([{"time": 0}])", ": is a list, must be an object of key lists by part path"},
         }) {
        const std::string json = std::string(R"({"clips": {"A": {"length": 1, "tracks": )") + c.tracks +
                                 R"(}}, "states": [{"name": "S", "clip": "A"}]})";
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorController::Parse(nlohmann::json::parse(json), "u.json", errors), nullptr) << c.tracks;
        ASSERT_FALSE(errors.empty()) << c.tracks;
        EXPECT_EQ(errors.front(), "u.json: clips.A.tracks" + std::string(c.fault));
    }
    for (const auto& [json, fault] : std::vector<std::pair<const char*, const char*>>{
             {R"({"blend": -1, "clips": {"A": {}}, "states": [{"name": "S", "clip": "A"}]})", "u.json: blend: is -1, must be at least 0"},
             {R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "A", "blend": "fast"}]})",
              "u.json: states.S.blend: is \"fast\", must be a number"},
             {R"({"include": 3, "states": [{"name": "S", "clip": "A"}]})", "u.json: include: is 3, must be a file name or a list of them"},
             {R"({"include": "", "states": [{"name": "S", "clip": "A"}]})", "u.json: include: is empty, must be a name"},
         }) {
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorController::Parse(nlohmann::json::parse(json), "u.json", errors), nullptr) << json;
        ASSERT_FALSE(errors.empty()) << json;
        EXPECT_EQ(errors.front(), fault);
    }
    // Blends: the controller's for every state that has none of its own; 0.15 s without either.
    std::vector<std::string> errors;
    auto c = AnimatorController::Parse(nlohmann::json::parse(kSoldier), "u.json", errors);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->States()[0].blend, 0.0f);
    EXPECT_EQ(c->States()[1].blend, 0.1f);
    EXPECT_EQ(c->States()[2].blend, 0.2f);
    c = AnimatorController::Parse(nlohmann::json::parse(R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "A"}]})"),
                                  "u.json", errors);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->States()[0].blend, 0.15f);
}

TEST(AnimatorControllerTest, UnitKindsShareClipFilesAndOverrideTheirClips) {
    test::TempDataDir dir;
    std::filesystem::create_directories(dir.path() / "clips");
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir.File(name)) << text; };
    // A knight: the humanoid set (which builds on the base set beside it), its own Idle over the
    // shared one.
    write("clips/Base.json", R"({"clips": {"Cheer": {"length": 2, "tracks": {"Model/Body": [{"time": 0, "position": [0, 0.2, 0]}]}},
                                           "Idle": {"length": 3}}})");
    write("clips/Humanoid.json", R"({"include": "Base.json",
        "clips": {"Walk": {"length": 0.8, "tracks": {"Model/Body/LeftLeg": [{"time": 0, "rotation": [30, 0, 0]}]}},
                  "Idle": {"length": 2}}})");
    write("Knight.json", R"({"include": "clips/Humanoid.json",
        "clips": {"Idle": {"length": 1.5, "tracks": {"Model/Body/Head": [{"time": 0, "rotation": [0, 10, 0]}]}}},
        "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Idle", "clip": "Idle"}, {"name": "Cheer", "clip": "Cheer"}]})");
    std::vector<std::string> errors;
    auto knight = AnimatorController::LoadFile(dir.File("Knight.json"), errors);
    ASSERT_TRUE(knight) << errors.front();
    auto clip = [&](const std::string& name) -> const AnimationClip* {
        for (const AnimationClip& c : knight->Clips())
            if (c.name == name) return &c;
        return nullptr;
    };
    ASSERT_EQ(knight->Clips().size(), 3u);
    ASSERT_TRUE(clip("Walk") && clip("Idle") && clip("Cheer"));
    EXPECT_EQ(clip("Idle")->length, 1.5f) << "the knight's own Idle";
    EXPECT_EQ(clip("Cheer")->length, 2.0f);
    EXPECT_EQ(knight->Parts(), (std::vector<std::string>{"Model/Body", "Model/Body/Head", "Model/Body/LeftLeg"}));

    // Parsed from memory, includes are read from the folder given (else from the file's own).
    const auto knightJson = nlohmann::json::parse(R"({"include": "clips/Humanoid.json", "states": [{"name": "W", "clip": "Walk"}]})");
    EXPECT_TRUE(AnimatorController::Parse(knightJson, "Knight.json", errors, dir.str()));
    EXPECT_TRUE(AnimatorController::Parse(knightJson, dir.File("Knight.json"), errors));
    ASSERT_TRUE(errors.empty()) << errors.front();

    // Includes four deep are read; a fifth level is refused.
    for (int i = 1; i < 5; ++i)
        write("L" + std::to_string(i) + ".json", R"({"include": "L)" + std::to_string(i + 1) + R"(.json"})");
    write("L5.json", R"({"clips": {"Deep": {}}})");
    write("Deep4.json", R"({"include": "L2.json", "states": [{"name": "S", "clip": "Deep"}]})");
    write("Deep5.json", R"({"include": "L1.json", "states": [{"name": "S", "clip": "Deep"}]})");
    EXPECT_TRUE(AnimatorController::LoadFile(dir.File("Deep4.json"), errors));
    ASSERT_TRUE(errors.empty()) << errors.front();

    write("A.json", R"({"include": "B.json", "states": [{"name": "S", "clip": "X"}]})");
    write("B.json", R"({"include": ["Cheers.json", "A.json"]})");
    write("Cheers.json", R"({"clips": {"X": {}}})");
    write("Self.json", R"({"include": "Self.json", "states": [{"name": "S", "clip": "X"}]})");
    write("Lost.json", R"({"include": "clips/Nope.json", "states": [{"name": "S", "clip": "X"}]})");
    write("clips/Broken.json", R"({"clips": )");
    write("clips/BadKey.json", R"({"clips": {"X": {"tracks": {"Model": [{"time": 5}]}}}})");
    write("Broken.json", R"({"include": ["clips/Broken.json", "clips/BadKey.json"], "states": [{"name": "S", "clip": "X"}]})");
    struct Case {
        const char* file;
        std::vector<std::string> faults;
    };
    for (const Case& c : {
             Case{"Deep5.json", {dir.File("L4.json") + ": include: \"L5.json\" would nest includes more than 4 files deep",
                                 dir.File("Deep5.json") + ": states.S.clip: no clip named \"Deep\""}},
             Case{"A.json", {dir.File("B.json") + ": include[1]: \"A.json\" is a file that is including it (an include cycle)"}},
             Case{"Self.json", {dir.File("Self.json") + ": include: \"Self.json\" is a file that is including it (an include cycle)",
                                dir.File("Self.json") + ": states.S.clip: no clip named \"X\""}},
             Case{"Lost.json", {dir.File("Lost.json") + ": include: \"clips/Nope.json\" cannot be read (missing?)",
                                dir.File("Lost.json") + ": states.S.clip: no clip named \"X\""}},
             Case{"Broken.json", {dir.File("clips/Broken.json") + ":1:11: broken JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal",
                                  dir.File("clips/BadKey.json") + ": clips.X.tracks.Model[0].time: must lie within the clip (0 to its length)"}},
         }) {
        errors.clear();
        EXPECT_EQ(AnimatorController::LoadFile(dir.File(c.file), errors), nullptr) << c.file;
        EXPECT_EQ(errors, c.faults) << c.file;
    }
}

TEST(AnimatorControllerTest, SampleTrackInterpolatesAndHoldsTheEnds) {
    const PoseTrack track{"Model", {{0.5f, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}}, {1.5f, {0, 3, 0}, {0, 120, 0}, {3, 1, 1}}}};
    struct Case {
        float time;
        Vec3 position;
        float yaw;
        float scaleX;
    };
    for (const Case& c : {Case{0, {0, 1, 0}, 0, 1}, Case{0.5f, {0, 1, 0}, 0, 1}, Case{0.75f, {0, 1.5f, 0}, 30, 1.5f},
                          Case{1.25f, {0, 2.5f, 0}, 90, 2.5f}, Case{1.5f, {0, 3, 0}, 120, 3}, Case{9, {0, 3, 0}, 120, 3}}) {
        const PartPose p = SampleTrack(track, c.time);
        ExpectNear(p.position, c.position, "position");
        EXPECT_LT(Quat::Angle(p.rotation, Quat::Euler({0, c.yaw, 0})), 0.1f) << "at " << c.time;
        EXPECT_NEAR(p.scale.x, c.scaleX, 1e-5) << "at " << c.time;
    }
}
