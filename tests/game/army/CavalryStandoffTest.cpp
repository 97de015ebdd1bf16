// A melee horse held in a press of monsters, in the real battle: its rider must keep landing
// blows on the monster next to it wherever that one stands, also behind it past the charge line,
// and however high the rider's axe rides above the monsters' feet. A horse that swings at the air
// or keeps galloping on the spot, among monsters whose claws fall short of it, is a fight that
// never ends.
#include <gtest/gtest.h>

#include "engine/navigation/NavAgent.h"
#include "game/army/HorseMelee.h"
#include "game/army/PlayerArmyManager.h"
#include "game/army/SoldierMeleeMovement.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/Enemy_Monster.h"
#include "support/BattleFixture.h"

using engine::Vec3;

TEST(CavalryStandoffTest, AHorseHeldInPlaceStrikesTheMonsterBesideItWhereverThatOneStands) {
    struct Case {
        const char* what;
        Vec3 horseAt;    // facing +z, the way it charged
        Vec3 monsterAt;  // the monster's offset from the horse
    } cases[] = {
        {"in front of it", {0, 0, 20}, {0, 0, 1.3f}},
        {"behind it, the horse past the charge line", {0, 0, 22.9f}, {0.5f, 0, -1.1f}},
        {"beside it", {0, 0, 20}, {1.3f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::BattleFixture f;
        ASSERT_NO_FATAL_FAILURE(f.StartFight({game::SoldierType::HorseAxeman_Silver}, 1));
        game::EnemyManager& enemies = *f.hub().GetEnemyManager();
        auto* monster = dynamic_cast<game::Enemy_Monster*>(enemies.GetClosestEnemy({0, 0, 40}));
        ASSERT_NE(monster, nullptr);
        auto* horse = dynamic_cast<game::HorseMelee*>(f.hub().GetPlayerArmyManager()->GetSoldierList().at(0));
        ASSERT_NE(horse, nullptr);
        horse->OnTap();
        f.Seconds(0.1);
        ASSERT_TRUE(horse->soldierMovement->IsLeaving()) << "sent out";

        // The press: neither the horse nor the monster can move any more.
        engine::NavAgent& agent = *horse->soldierMovement->agent;
        agent.speed = 0;
        agent.Warp(c.horseAt);
        horse->transform().SetEulerAngles({0, 0, 0});
        monster->enemyMovement->movementSpeed = 0;
        monster->SetPosition(c.horseAt + c.monsterAt);
        monster->enemyMovement->agent->speed = 0;
        const float before = monster->enemyHealth->health + monster->enemyHealth->armour;
        for (int i = 0; i < 5 * 60 && monster->enemyHealth->health + monster->enemyHealth->armour >= before; ++i)
            f.Frames(1);
        EXPECT_LT(monster->enemyHealth->health + monster->enemyHealth->armour, before) << "within 5 seconds";
    }
}
