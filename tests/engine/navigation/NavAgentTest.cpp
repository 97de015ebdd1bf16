// Agents as monsters and horses use them: walking to a destination at their speed and arriving,
// turning toward their travel, stopping and resuming, warping, being switched off, keeping apart
// from each other and from obstacles, and crossing a crowd.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct NavAgentTest : ::testing::Test {
    test::EngineFixture f;
    NavAgent* Agent(Scene& s, const char* name, Vec3 at) {
        GameObject& o = s.CreateObject(name);
        o.transform().SetPosition(at);
        auto& a = o.AddComponent<NavAgent>();
        a.speed = 2;
        return &a;
    }
    Vec3 Pos(NavAgent* a) { return a->transform().Position(); }
};
}  // namespace

TEST_F(NavAgentTest, WalksAtItsSpeedTurnsTowardItsTravelAndArrives) {
    NavAgent* a = nullptr;
    f.Load([&](Scene& s) { a = Agent(s, "Monster", {0, 0.5f, 0}); });
    f.Frames(1);
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    EXPECT_FLOAT_EQ(a->RemainingDistance(), 4);
    f.Seconds(1);
    EXPECT_NEAR(Pos(a).x, 2, 1e-3);
    EXPECT_EQ(Pos(a).y, 0.5f) << "the object's own height is kept";
    EXPECT_NEAR(a->RemainingDistance(), 2, 1e-3);
    EXPECT_TRUE(a->IsMoving());
    EXPECT_NEAR(a->Velocity().x, 2, 1e-3);
    EXPECT_NEAR(a->transform().Forward().x, 1, 1e-3) << "faces +x after a quarter turn at 360 degrees a second";
    f.Seconds(1.05);
    EXPECT_TRUE(a->HasArrived());
    EXPECT_FALSE(a->IsMoving());
    EXPECT_EQ(Pos(a), (Vec3{4, 0.5f, 0}));
    EXPECT_EQ(a->Velocity(), (Vec3{}));

    // Arrival within the stopping distance.
    a->stoppingDistance = 1;
    a->SetDestination({4, 0, -3});
    f.Seconds(2);
    EXPECT_NEAR(a->RemainingDistance(), 1, 1e-3);
    EXPECT_TRUE(a->HasArrived());
}

TEST_F(NavAgentTest, StoppedKeepsItsDestinationWarpAndDisablingForgetIt) {
    NavAgent* a = nullptr;
    f.Load([&](Scene& s) { a = Agent(s, "Horse", {0, 0, 0}); });
    f.Frames(1);
    a->SetDestination({0, 0, 10});
    f.Seconds(1);
    a->isStopped = true;
    Vec3 held = Pos(a);
    f.Seconds(1);
    EXPECT_EQ(Pos(a), held);
    EXPECT_TRUE(a->HasPath());
    a->isStopped = false;
    f.Seconds(1);
    EXPECT_NEAR(Pos(a).z, 4, 1e-3) << "resumes toward the same destination";

    // A tween may move the object; the agent carries on from where it is put.
    a->transform().SetPosition({0, 0, 9});
    f.Seconds(0.6);
    EXPECT_TRUE(a->HasArrived());

    a->SetDestination({5, 0, 5});
    ASSERT_TRUE(a->Warp({-3, 0, 2}));
    EXPECT_FALSE(a->HasPath());
    f.Seconds(0.5);
    EXPECT_EQ(Pos(a), (Vec3{-3, 0, 2}));

    a->SetDestination({5, 0, 5});
    a->SetEnabled(false);
    EXPECT_FALSE(a->HasPath());
    EXPECT_FALSE(a->SetDestination({5, 0, 5})) << "a disabled agent takes no destination";
    f.Seconds(0.5);
    EXPECT_EQ(Pos(a), (Vec3{-3, 0, 2}));
    a->SetEnabled(true);
    EXPECT_TRUE(a->SetDestination({5, 0, 5}));
}

TEST_F(NavAgentTest, MovingAgentsKeepApartFromOthers) {
    NavAgent *standing = nullptr, *walker = nullptr, *second = nullptr;
    f.Load([&](Scene& s) {
        standing = Agent(s, "King", {0, 0, 0});
        walker = Agent(s, "Monster", {0, 0, -6});
        second = Agent(s, "Monster", {0.1f, 0, -8});
    });
    f.Frames(1);
    walker->SetDestination({0, 0, 0});  // straight at an agent that stands still
    second->SetDestination({0, 0, 0});
    f.Seconds(6);
    EXPECT_EQ(Pos(standing), (Vec3{0, 0, 0})) << "an agent standing still is not pushed";
    auto flat = [](Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0, a.z - b.z}.Length(); };
    EXPECT_GT(flat(Pos(walker), Pos(standing)), 0.9f);
    EXPECT_GT(flat(Pos(second), Pos(standing)), 0.9f);
    EXPECT_GT(flat(Pos(walker), Pos(second)), 0.9f);
    EXPECT_LT(flat(Pos(walker), Pos(standing)), 2.5f) << "yet they get close";
}

TEST_F(NavAgentTest, SteeringByHeadingBendsThePathAndTurnsOnTheSpotForADestinationBehind) {
    NavAgent* a = nullptr;
    f.Load([&](Scene& s) { a = Agent(s, "Horse", {0, 0, 0}); });
    a->steerByHeading = true;
    a->angularSpeed = 90;
    f.Frames(1);
    // Facing +z, sent to +x: it curves there instead of snapping onto the straight line.
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    f.Seconds(0.5);
    EXPECT_GT(Pos(a).z, 0.05f) << "still carried along its old heading";
    EXPECT_GT(a->transform().Forward().x, 0.3f) << "turned toward the destination";
    EXPECT_LT(a->transform().Forward().x, 0.9f) << "at no more than 90 degrees a second";
    f.Seconds(6);
    EXPECT_TRUE(a->HasArrived()) << "it does not circle its destination";
    // A destination straight behind: it turns where it stands before it walks.
    const Vec3 before = Pos(a);
    ASSERT_TRUE(a->SetDestination(before - a->transform().Forward() * 3));
    f.Seconds(0.3);
    EXPECT_LT(Vec3::Distance(Pos(a), before), 0.05f);
}

TEST_F(NavAgentTest, AnAgentThatAvoidsObstaclesIsKeptOutsideThemAndOthersWalkThrough) {
    NavAgent *careful = nullptr, *plain = nullptr;
    f.Load([&](Scene& s) {
        GameObject& soldier = s.CreateObject("Soldier");
        soldier.transform().SetPosition({3, 0, 0});
        soldier.AddComponent<NavObstacle>().radius = 0.6f;
        careful = Agent(s, "Horse", {0, 0, 0.2f});
        plain = Agent(s, "Monster", {0, 0, -5});
    });
    careful->avoidObstacles = true;
    careful->radius = 0.5f;
    f.Frames(1);
    careful->SetDestination({6, 0, 0.2f});
    plain->SetDestination({6, 0, -5});
    float nearest = 100;
    for (int i = 0; i < 240; ++i) {
        f.Frames(1);
        nearest = std::min(nearest, Vec3::Distance(Pos(careful), {3, 0, 0}));
    }
    EXPECT_GE(nearest, 1.1f - 0.05f) << "kept its radius away from the obstacle's";
    EXPECT_LT(Vec3::Distance(Pos(careful), {6, 0, 0.2f}), 0.5f) << "and still got there";
    EXPECT_TRUE(plain->HasArrived());
}

TEST_F(NavAgentTest, AnAgentPushedOffAnObstacleIsAvoidedWhereItStandsAfterThePush) {
    // The horse is an obstacle itself. It walks beside a wall it overlaps and is pushed off it by
    // its step's limit; the monster after it must keep off where the horse stands by then, in the
    // same step.
    NavAgent *horse = nullptr, *monster = nullptr;
    f.Load([&](Scene& s) {
        s.CreateObject("Wall").AddComponent<NavObstacle>().radius = 0.5f;
        horse = Agent(s, "Horse", {0.9f, 0, 0});
        horse->gameObject().AddComponent<NavObstacle>().radius = 0.9f;
        monster = Agent(s, "Monster", {1.91f, 0, 0});
    });
    horse->avoidObstacles = monster->avoidObstacles = true;
    horse->radius = 0.5f;
    monster->radius = 0.1f;
    f.Frames(1);
    horse->SetDestination({0.9f, 0, 10});
    monster->SetDestination({1.91f, 0, 10});
    f.Frames(1);
    const float limit = 2.0f / 60;
    EXPECT_NEAR(Pos(horse).x, 0.9f + limit, 1e-4) << "pushed off the wall by at most its step";
    EXPECT_NEAR(Pos(monster).x, Pos(horse).x + 1.0f, 1e-4) << "kept off the horse as it stands after its push";
    EXPECT_NEAR(Pos(monster).z, limit, 1e-4);
}

// A place behind a row packed closer than the agent is wide (obstacles and a standing agent 2
// apart, the horse 1.6 across with them 1.2): without a crowd the horse is held in front of the
// row for ever; with the row in its crowd it rides through to its place and out again, and it still
// keeps clear of what stands outside the crowd.
TEST_F(NavAgentTest, AnAgentCrossesWhatStandsInItsCrowdAndIsHeldByTheRestAsBefore) {
    struct Case {
        const char* what;
        float crowdRadius;
        bool through;
    } cases[] = {
        {"no crowd: held in front of the row", 0, false},
        {"the row in the crowd: through it", 5, true},
        {"a crowd that does not reach the row: held", 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::EngineFixture e;
        NavAgent *horse = nullptr, *standing = nullptr;
        e.Load([&](Scene& s) {
            for (float x : {-4.0f, -2.0f, 2.0f, 4.0f}) {
                GameObject& soldier = s.CreateObject("Soldier");
                soldier.transform().SetPosition({x, 0, 4});
                soldier.AddComponent<NavObstacle>().radius = 0.6f;
            }
            standing = Agent(s, "StandingHorse", {0, 0, 4});  // right in the horse's way
            standing->radius = 0.8f;
            horse = Agent(s, "Horse", {0.3f, 0, 10});
            horse->radius = 0.8f;
            horse->speed = 6;
            horse->avoidObstacles = horse->steerByHeading = true;
            horse->angularSpeed = 240;
        });
        e.Frames(1);
        horse->SetCrowd({0, 0, 2}, c.crowdRadius);  // around the place at (0, 0, 1)
        horse->SetDestination({0, 0, 1});
        e.Seconds(6);
        EXPECT_EQ(horse->HasArrived(), c.through) << "at " << Pos(horse).x << ", " << Pos(horse).z;
        if (!c.through) {
            EXPECT_GT(Pos(horse).z, 4) << "in front of the row";
            continue;
        }
        horse->SetDestination({0, 0, 12});
        e.Seconds(4);
        EXPECT_TRUE(horse->HasArrived()) << "and out again";
        EXPECT_NEAR(Pos(standing).z, 4, 1e-5) << "what stands is never pushed";
    }
}
