// Mounted archers called home in the real battle, with the army standing around their places: sent
// out, they ride through the rows in front of their places to patrol in front of the army; when the
// puzzle comes back they ride home through them again, and one still on its way when the next
// fight's taps open is brought home then.
#include <gtest/gtest.h>

#include <vector>

#include "game/army/HorseArcher.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "support/BattleFixture.h"

namespace {
using game::SoldierType;

// The seconds a horse may take, from the puzzle's return, to be home: the quickest turn (the panel
// up, the cards dealt, a roll and the end of the turn) takes longer.
constexpr double kHomeWithin = 6.0;

std::vector<game::HorseArcher*> Horses(test::BattleFixture& f) {
    std::vector<game::HorseArcher*> horses;
    for (game::I_Soldier* s : f.hub().GetPlayerArmyManager()->GetSoldierList())
        if (auto* h = dynamic_cast<game::HorseArcher*>(s)) horses.push_back(h);
    return horses;
}
float FromHome(const game::HorseArcher& h) {
    return engine::Vec3::Distance(h.GetPosition(), h.soldierMovement->GetInitialPosition());
}

std::vector<SoldierType> Army(std::vector<SoldierType> horses, int footSoldiers) {
    std::vector<SoldierType> army = std::move(horses);
    army.insert(army.end(), static_cast<size_t>(footSoldiers), SoldierType::Archer);
    return army;
}
}  // namespace

TEST(CavalryHomeTest, MountedArchersCalledHomeRideThroughTheRowsInFrontOfTheirPlaces) {
    const SoldierType H = SoldierType::HorseArcher_Silver;
    struct Case {
        const char* what;
        std::vector<SoldierType> army;  // in recruitment order: the horses take the first places
    } cases[] = {
        {"one horse in the middle, the rest of its two rows and a full row in front of it", Army({H}, 13)},
        {"one horse, three full rows in front of it", Army({H}, 23)},
        {"three horses side by side, two full rows in front of them", Army({H, H, H}, 17)},
        {"a row of five horses, a full row in front of them", Army({H, H, H, H, H}, 5)},
        {"two rows of five horses, two full rows in front of them", Army(std::vector<SoldierType>(10, H), 10)},
        {"two horses in the middle column, one two rows in front of the other, and full rows around them",
         [&] {
             std::vector<SoldierType> army = Army({H}, 8);
             army.push_back(H);
             army.insert(army.end(), 13, SoldierType::Archer);
             return army;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::BattleFixture f;
        f.SaveCheckpoint(0, false, c.army);
        f.LoadBattle();
        f.Seconds(2);  // risen
        game::PlayerArmyManager& army = *f.hub().GetPlayerArmyManager();
        const std::vector<game::HorseArcher*> horses = Horses(f);
        ASSERT_EQ(horses.size(), static_cast<size_t>(std::count(c.army.begin(), c.army.end(), H)));

        army.OnCavalryCanMove_Invoke();  // a fight: taps are taken
        for (game::HorseArcher* h : horses) h->OnTap();
        f.Seconds(8);
        for (game::HorseArcher* h : horses) {
            ASSERT_GT(FromHome(*h), 5) << "out on patrol";
            EXPECT_FALSE(h->soldierMovement->agent->InCrowd(h->soldierMovement->GetInitialPosition()))
                << "off the ranks' ground it keeps clear of what stands, as before";
        }

        army.OnCavalryComeBack_Invoke();  // the puzzle is back
        f.Seconds(kHomeWithin);
        for (size_t i = 0; i < horses.size(); ++i)
            EXPECT_LT(FromHome(*horses[i]), game::CavalryUnit::kHomeDistance)
                << "horse " << i << " at " << horses[i]->GetPosition().x << ", " << horses[i]->GetPosition().z;
        EXPECT_EQ(f.rt().trace().Events("cavalry_home").size(), horses.size());
    }
}

TEST(CavalryHomeTest, AHorseStillOnItsWayHomeWhenTheNextFightsTapsOpenIsBroughtHome) {
    test::BattleFixture f;
    f.SaveCheckpoint(0, false, Army({SoldierType::HorseArcher_Silver}, 4));
    f.LoadBattle();
    f.Seconds(2);
    game::PlayerArmyManager& army = *f.hub().GetPlayerArmyManager();
    game::HorseArcher* horse = Horses(f).at(0);
    army.OnCavalryCanMove_Invoke();
    horse->OnTap();
    f.Seconds(8);
    army.OnCavalryComeBack_Invoke();
    f.Seconds(0.3);
    ASSERT_GT(FromHome(*horse), 3) << "still on its way";

    army.OnCavalryCanMove_Invoke();  // a quick turn: the next fight's panel is down already
    f.Seconds(0.6);
    EXPECT_LT(FromHome(*horse), game::CavalryUnit::kHomeDistance);
    EXPECT_EQ(f.rt().trace().Events("cavalry_home").size(), 1u);
    horse->OnTap();
    EXPECT_TRUE(horse->soldierMovement->IsLeaving()) << "and a tap sends it out again";
    EXPECT_EQ(f.rt().trace().Events("cavalry_sent").size(), 2u);
}
