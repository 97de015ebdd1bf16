// A melee horse's charge in the real battle: sent out in the first fight it rides at the nearest
// monster, turns on the next when that one dies, and with no monster left rides on toward the front,
// pulled back onto the charge line once it is past it.
#include <gtest/gtest.h>

#include "engine/navigation/NavAgent.h"
#include "game/army/HorseMelee.h"
#include "game/army/PlayerArmyManager.h"
#include "game/army/SoldierMeleeMovement.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/I_Enemy.h"
#include "support/BattleFixture.h"

namespace {
engine::Vec3 Destination(const game::HorseMelee& horse) { return horse.soldierMovement->agent->Destination(); }
float Ground(engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
}  // namespace

TEST(CavalryChargeTest, AChargingHorseTakesTheNextMonsterWhenItsTargetDiesAndRidesToTheFrontWhenNoneIsLeft) {
    test::BattleFixture f;
    ASSERT_NO_FATAL_FAILURE(f.StartFight({game::SoldierType::HorseSwordsman_Silver}, 2));
    game::EnemyManager& enemies = *f.hub().GetEnemyManager();
    auto* horse = dynamic_cast<game::HorseMelee*>(f.hub().GetPlayerArmyManager()->GetSoldierList().at(0));
    ASSERT_NE(horse, nullptr);
    horse->OnTap();
    f.Seconds(0.3);
    ASSERT_TRUE(horse->soldierMovement->IsLeaving()) << "sent out";

    game::I_Enemy* target = enemies.GetClosestEnemy(horse->GetPosition());
    ASSERT_NE(target, nullptr);
    EXPECT_LT(Ground(Destination(*horse), target->GetPosition()), game::HorseMelee::kShortOfEnemy + 1.0f)
        << "it rides at the nearest monster";
    target->DecreaseHealth(100000, game::DeathType::DEFAULT);
    f.Seconds(0.2);
    game::I_Enemy* next = enemies.GetClosestEnemy(horse->GetPosition());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, target);
    EXPECT_LT(Ground(Destination(*horse), next->GetPosition()), game::HorseMelee::kShortOfEnemy + 1.0f)
        << "the next one, at once";

    // Every monster gone: on toward the front, and pulled back onto the charge line once past it.
    for (int i = 0; i < 20 && enemies.GetAliveEnemyNumber() > 0; ++i) {
        if (game::I_Enemy* e = enemies.GetClosestEnemy(horse->GetPosition())) e->DecreaseHealth(100000, game::DeathType::DEFAULT);
        f.Frames(1);
    }
    ASSERT_EQ(enemies.GetAliveEnemyNumber(), 0);
    f.Seconds(0.2);
    const engine::Vec3 home = horse->soldierMovement->GetInitialPosition();
    EXPECT_NEAR(Destination(*horse).z, home.z + game::HorseMelee::kNoEnemyRide.z, 1e-3);
    for (int i = 0; i < 600 && horse->GetPosition().z <= game::SoldierMeleeMovement::kChargeLimitZ; ++i) f.Frames(1);
    ASSERT_GT(horse->GetPosition().z, game::SoldierMeleeMovement::kChargeLimitZ) << "it rode past the line";
    f.Seconds(0.1);
    EXPECT_NEAR(Destination(*horse).z, game::SoldierMeleeMovement::kChargeLimitZ, 1e-3) << "and is called back onto it";
}
