// Horses the player commands, in the small army of ArmyFixture: taps are refused until the fight
// begins, a tap sends a horse out and the next calls it back, a mounted archer patrols the army's
// patrol points in its side's order, and the puzzle's return brings every horse home.
#include <gtest/gtest.h>

#include "game/army/HorseArcher.h"
#include "game/army/HorseMelee.h"
#include "game/army/ArmyFixture.h"

using namespace engine;

namespace {
// ArmyFixture is given no template for this kind by default here, so Options() below has to build
// one before Recruit() can ask for it.
constexpr game::SoldierType kHorseArcher = game::SoldierType::HorseArcher_Gold;

struct CavalryTest : ::testing::Test {
    // Declared before f on purpose: members are built in declaration order, and the callback that
    // Options() hands to f pushes into this vector.
    std::vector<GameObject*> points;
    test::ArmyFixture f{Options()};

    test::ArmyFixture::Options Options() {
        test::ArmyFixture::Options options;
        // The callback captures this, so the fixture object must stay where it is for as long as f
        // may run it.
        options.more = [this](Scene& scene, test::ArmyFixture& a) {
            auto& root = scene.CreateObject("HorseA", a.templates);
            auto& locator = root.AddComponent<game::SoldierLocator>();
            // Rows of the formation are 2 units apart, so a footprint two points long with an
            // offset of 1 puts the horse midway between its two rows: anchored at z 0, it stands
            // at z 1.
            locator.width = 1;
            locator.length = 2;
            locator.originOffset_z = 1;
            auto& health = root.AddComponent<game::SoldierHealth>();
            health.baseHealthAmount = health.currentHealthAmount = 100;
            root.AddComponent<game::SoldierAttack>();
            root.AddComponent<NavAgent>().steerByHeading = true;
            auto& movement = root.AddComponent<game::SoldierArcherMovement>();
            movement.agent = root.GetComponent<NavAgent>();
            movement.rider = &root.AddChild("Rider");
            movement.movementSpeed = 10;
            auto& horse = root.AddComponent<game::HorseArcher>();
            horse.soldierHealth = root.GetComponent<game::SoldierHealth>();
            horse.soldierAttack = root.GetComponent<game::SoldierAttack>();
            horse.soldierLocator = root.GetComponent<game::SoldierLocator>();
            horse.soldierMovement = &movement;
            a.soldierData.soldiers.push_back({kHorseArcher, "HorseA", "HorseA", "", {}});
            // The order here is the order of the patrol counter: 0 is straight ahead, 1 to the
            // right and 2 to the left. The patrol test's expected sequence depends on it.
            for (Vec3 at : {Vec3{0, 0, 10}, Vec3{6, 0, 14}, Vec3{-6, 0, 14}}) {
                auto& p = scene.CreateObject("PathPoint");
                p.transform().SetPosition(at);
                a.army->horsePathPoints.emplace_back(p);
                points.push_back(&p);
            }
        };
        return options;
    }

    game::HorseArcher* Recruit() {
        f.army->CreateSoldier(kHorseArcher);
        // The newest recruit is last in the list, which is why back() finds it.
        auto* horse = dynamic_cast<game::HorseArcher*>(f.creator->GetSoldierList().back());
        // The wait covers the rise out of the ground, after which the horse can be moved.
        f.Seconds(1.2);  // risen, first frame past
        return horse;
    }
    size_t Count(const char* ev) { return f.rt.trace().Events(ev).size(); }
};
}  // namespace

TEST_F(CavalryTest, TapsAreRefusedOutsideAFightAndAfterDeath) {
    game::HorseArcher* horse = Recruit();
    const Vec3 home = horse->GetPosition();
    horse->OnTap();
    f.Seconds(1);
    EXPECT_EQ(horse->GetPosition(), home) << "no fight yet";
    EXPECT_EQ(Count("cavalry_sent"), 0u);

    f.army->OnCavalryCanMove_Invoke();
    horse->OnTap();
    horse->OnTap();  // the same frame: no call back
    EXPECT_TRUE(horse->soldierMovement->IsLeaving());
    EXPECT_EQ(Count("cavalry_sent"), 1u);
    f.Seconds(0.5);
    // At a movement speed of 10, half a second allows about 5 units, so a bound of 1 leaves room
    // for turning and getting up to speed.
    EXPECT_GT(Vec3::Distance(horse->GetPosition(), home), 1.0f) << "rides out";

    horse->DecreaseCurrentHealth(1000);
    const Vec3 fallen = horse->GetPosition();
    f.Frames(1);
    // The tap that sent it out is long past, so a living horse would take this one as a call back
    // and stop leaving. IsLeaving() staying true shows the refusal.
    horse->OnTap();
    EXPECT_TRUE(horse->soldierMovement->IsLeaving()) << "a dead horse takes no orders";
    // One second is short enough that the body, which is removed 2.5 s after death, can still be
    // asked for its position.
    f.Seconds(1);
    EXPECT_NEAR(Vec3::Distance(horse->GetPosition(), fallen), 0, 1e-3) << "and stops where it fell";
}

TEST_F(CavalryTest, ARightSideArcherPatrolsInOrderAndRidesHomeWhenThePuzzleReturns) {
    game::HorseArcher* horse = Recruit();
    // The first recruit stands in the centre column at x 0, which counts as the right side.
    ASSERT_GE(horse->GetPosition().x, 0);
    const Vec3 home = horse->soldierMovement->GetInitialPosition();
    f.army->OnCavalryCanMove_Invoke();
    horse->OnTap();
    std::vector<int> visited{horse->soldierMovement->GetCurrentPathPointCounter()};
    // Changes of the counter are recorded, not frames. The cap of 600 frames makes a horse that
    // stops short of a point fail the comparison below instead of looping for ever.
    for (int i = 0; i < 600 && visited.size() < 4; ++i) {
        f.Frames(1);
        if (horse->soldierMovement->GetCurrentPathPointCounter() != visited.back())
            visited.push_back(horse->soldierMovement->GetCurrentPathPointCounter());
    }
    // The fourth entry shows the counter wrapping from the last point back to the first.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));

    f.army->OnCavalryComeBack_Invoke();
    // If this tap were obeyed the horse would ride out again, and the distance and event checks
    // below would fail.
    horse->OnTap();  // refused: the puzzle is back
    f.Seconds(8);
    EXPECT_LT(Vec3::Distance(horse->GetPosition(), home), 0.31f);
    EXPECT_FALSE(horse->soldierMovement->CanMove());
    EXPECT_EQ(Count("cavalry_home"), 1u);
}
