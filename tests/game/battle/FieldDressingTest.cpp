// Each country's battlefield is dressed in a field of its own, built once when the battle is: every
// country of the world map fights on its own ground and scenery, seen through its own haze, and
// none of it is rebuilt while the battle runs. And no prop of any country stands where the battle's
// units stand or walk, nor does the ground rise there: the monsters' path (between the spawner's
// borders, from its spawn line down to the King), the army's formation points, the King's spot and
// the horse archers' patrol points, all read from the live battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/army/King.h"
#include "game/army/PlayerArmyManager.h"
#include "game/army/SoldierCreator.h"
#include "game/battle/GameManager.h"
#include "game/config/GameConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/flow/BattleManager.h"
#include "scenes/BattleValues.h"
#include "scenes/CavalryBuilder.h"
#include "scenes/FieldLanes.h"
#include "scenes/FieldTerrain.h"
#include "scenes/PlayfieldFile.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneryLayout.h"
#include "support/BattleFixture.h"
#include "support/JoinedLines.h"
#include "support/TestPaths.h"

namespace {
using engine::Vec2;

// Where the live battle's units stand and walk, from its own objects.
struct UnitsGround {
    std::vector<Vec2> soldierPoints, patrolPoints;
    Vec2 king;
    float left = 0, right = 0, spawnZ = 0;

    explicit UnitsGround(game::GameManager& hub) {
        game::PlayerArmyManager& army = *hub.GetPlayerArmyManager();
        for (const auto& p : army.soldierCreator->spawnPoints) soldierPoints.push_back({p.position.x, p.position.z});
        for (const auto& p : army.GetHorsePathPoints())
            patrolPoints.push_back({p->transform().Position().x, p->transform().Position().z});
        const engine::Vec3 k = army.GetKingGo()->transform().Position();
        king = {k.x, k.z};
        const game::EnemySpawner& spawner = *hub.GetEnemyManager()->spawner;
        left = static_cast<float>(spawner.leftBorder_X);
        right = static_cast<float>(spawner.rightBorder_X);
        spawnZ = static_cast<float>(spawner.spawnPoint_Z);
    }
    // The monsters walk between the borders, from the spawn line down to the King; a monster is
    // about a unit across.
    bool OnMonstersPath(Vec2 at, float reach) const {
        const float dx = std::max({left - 1 - at.x, 0.0f, at.x - right - 1});
        const float dz = std::max({king.y - at.y, 0.0f, at.y - spawnZ - 1});
        return std::sqrt(dx * dx + dz * dz) < reach;
    }
};

// How far a kind's shapes reach over the ground from its middle, from its baked corners.
float KindReach(const scenes::FieldDressing::PropKind& kind) {
    std::vector<engine::Shape> shapes;
    for (const auto& s : kind.shapes) shapes.push_back(s.shape);
    float reach = 0;
    const auto mesh = engine::Mesh::FromShapes(shapes);
    for (const engine::MeshVertex& v : mesh->Vertices())
        reach = std::max(reach, std::hypot(v.position.x, v.position.z));
    return reach;
}

engine::GameObject& SceneObject(engine::Runtime& rt, const char* name) {
    engine::GameObject* o = rt.ActiveScene().Find(name);
    if (!o) throw std::runtime_error(std::string("no ") + name);
    return *o;
}
}  // namespace

TEST(FieldDressingTest, EveryCountryFightsOnAFieldOfItsOwnBuiltOnceWhenTheBattleIs) {
    test::BattleFixture f;
    const auto& countries = f.config().worldMap.countries;
    ASSERT_EQ(countries.size(), 10u);
    std::set<std::tuple<float, float, float>> hazes;
    std::set<std::size_t> sceneries;
    for (const auto& country : countries) {
        SCOPED_TRACE(country.countryIndex);
        f.rt().LoadSceneNow("MainMenu");
        game::BattleManager::Instance->SetCountryIndex(country.countryIndex);
        f.LoadBattle();
        const auto& scenery = *SceneObject(f.rt(), "FieldScenery").GetComponent<engine::MeshRenderer>();
        const auto& ground = *SceneObject(f.rt(), "Ground").GetComponent<engine::MeshRenderer>();
        const auto& camera = *SceneObject(f.rt(), "Main Camera").GetComponent<engine::Camera>();
        ASSERT_TRUE(scenery.mesh && ground.mesh);
        EXPECT_GT(scenery.mesh->Vertices().size(), 5000u) << "its props, merged in one mesh";
        EXPECT_GT(ground.mesh->Vertices().size(), 5000u) << "its own ground";
        sceneries.insert(scenery.mesh->Vertices().size());
        hazes.insert({camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b});

        const std::uint64_t sceneryMesh = scenery.mesh->Id(), groundMesh = ground.mesh->Id();
        f.Seconds(3);
        EXPECT_EQ(scenery.mesh->Id(), sceneryMesh) << "built once, never again while the battle runs";
        EXPECT_EQ(ground.mesh->Id(), groundMesh);
    }
    EXPECT_EQ(sceneries.size(), countries.size()) << "no two countries dressed alike";
    EXPECT_EQ(hazes.size(), countries.size()) << "each seen through its own haze";
}

TEST(FieldDressingTest, NoPropStandsWhereUnitsStandOrWalkAndTheGroundStaysLevelThere) {
    test::BattleFixture f;
    f.LoadBattle();
    const UnitsGround units(f.hub());
    ASSERT_EQ(units.soldierPoints.size(), static_cast<std::size_t>(game::SoldierCreator::kSpawnPointCount));
    ASSERT_FALSE(units.patrolPoints.empty());

    scenes::SceneAssets assets;
    std::vector<std::string> errors;
    ASSERT_TRUE(assets.Load(test::AssetsDir(), errors)) << test::Joined(errors);
    scenes::BattleValues values;
    ASSERT_TRUE(values.Read(assets, errors)) << test::Joined(errors);
    const scenes::FieldLanes lanes = scenes::FieldLanes::Of(values, scenes::ReadHorsePathPoints(assets, errors));
    scenes::PlayfieldFile file;
    ASSERT_TRUE(file.Read(assets, lanes, errors)) << test::Joined(errors);

    std::map<const scenes::FieldDressing::PropKind*, float> reaches;
    for (const auto& country : f.config().worldMap.countries) {
        SCOPED_TRACE(country.countryIndex);
        const scenes::PlayfieldFile::Country* entry = file.Find(country.countryIndex);
        ASSERT_TRUE(entry && entry->field) << "every country is dressed";
        const auto placed = scenes::SceneryLayout::Place(file.dressing, *entry->field, lanes, country.countryIndex);
        int props = 0;
        for (const scenes::PlacedProp& p : placed) {
            if (p.detail) continue;
            ++props;
            auto [it, added] = reaches.try_emplace(p.kind, 0.0f);
            if (added) it->second = KindReach(*p.kind);
            const float reach = it->second * p.scale;
            EXPECT_FALSE(units.OnMonstersPath(p.at, reach))
                << "a prop on the monsters' path at " << p.at.x << ", " << p.at.y;
            EXPECT_GE((p.at - units.king).Length(), reach + 1.5f) << "a prop by the King";
            for (Vec2 s : units.soldierPoints)
                EXPECT_GE((p.at - s).Length(), reach + 1.0f) << "a prop on a soldier's point " << s.x << ", " << s.y;
            for (Vec2 s : units.patrolPoints)
                EXPECT_GE((p.at - s).Length(), reach + 1.0f) << "a prop on a patrol point";
        }
        EXPECT_GT(props, 40) << "a field worth looking at";

        const scenes::FieldTerrain terrain(*entry->field, entry->info.groundMaterial, lanes, country.countryIndex);
        int level = 0;
        const auto ground = terrain.BuildMesh();
        for (const engine::MeshVertex& v : ground->Vertices())
            if (units.OnMonstersPath({v.position.x, v.position.z}, 0.01f)) {
                ++level;
                ASSERT_EQ(v.position.y, 0) << "the ground rises at " << v.position.x << ", " << v.position.z;
            }
        EXPECT_GT(level, 1000);
        for (Vec2 s : units.soldierPoints) EXPECT_EQ(terrain.HeightAt(s), 0);
        for (Vec2 s : units.patrolPoints) EXPECT_EQ(terrain.HeightAt(s), 0);
        EXPECT_EQ(terrain.HeightAt(units.king), 0);
    }
}
