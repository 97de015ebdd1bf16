// The soldier templates: the shipped file gives every kind the game recruits a template with its
// footprint and stats, a look that stays on its footprint and differs from every other kind's, and
// a broken file is reported with the file and the place instead of failing later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Collider.h"
#include "engine/math/Quat.h"
#include "engine/navigation/NavAgent.h"
#include "game/army/SoldierAttack.h"
#include "game/army/SoldierHealth.h"
#include "game/army/SoldierLocator.h"
#include "game/army/SoldierUnit.h"
#include "scenes/SceneAssets.h"
#include "scenes/SoldierTemplateBuilder.h"
#include "support/EngineFixture.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
using json = nlohmann::json;
namespace fs = std::filesystem;

// A file that cannot be opened reads as empty input, which json::parse rejects by throwing, so a
// missing file fails the test.
json ReadJson(const fs::path& file) { return json::parse(std::ifstream(file)); }

// The templates built into an inactive holder of a test scene.
struct Built {
    // Owns the scene, so holder and the pointers Template returns are good only while this Built
    // lives.
    test::EngineFixture f;
    engine::GameObject* holder = nullptr;
    std::vector<std::string> errors;

    explicit Built(const scenes::SceneAssets& assets) {
        f.Load([&](engine::Scene& scene) {
            holder = &scene.CreateObject("SoldierTemplates");
            // Comes before the build, so the templates are put together under a parent that is
            // already off. Grow still measures them because it asks for each object's own flag,
            // not the holder's.
            holder->SetActive(false);
            scenes::BuildSoldierTemplates(scene, *holder, assets, errors);
        });
    }
    engine::GameObject* Template(const std::string& name) const {
        for (const auto& c : holder->Children())
            if (c->Name() == name) return c.get();
        return nullptr;
    }
};

// The extent of a template's meshes in its root's space (its parts sit under the root).
struct Extent {
    // Starts inside out so that the first vertex sets both corners. With no mesh found, the x and
    // z limits tested below would hold trivially, but min.y would stay at 1e9 and fail the ground
    // check.
    engine::Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

// Widens e by o's own mesh and then by each child's, depth first, with root only as the frame of
// measurement. An inactive object returns at once, which leaves out its whole subtree.
void Grow(const engine::GameObject& root, const engine::GameObject& o, Extent& e) {
    if (!o.ActiveSelf()) return;  // a blade's slash shows only during a blow
    if (const auto* r = o.GetComponent<engine::MeshRenderer>(); r && r->mesh)
        for (const auto& v : r->mesh->Vertices()) {
            // Goes from the part's space through world space into the root's, so the moves and
            // turns of the parents in between count, while the place of the template itself in the
            // scene does not.
            const engine::Vec3 p = root.transform().InverseTransformPoint(o.transform().TransformPoint(v.position));
            e.min = {std::min(e.min.x, p.x), std::min(e.min.y, p.y), std::min(e.min.z, p.z)};
            e.max = {std::max(e.max.x, p.x), std::max(e.max.y, p.y), std::max(e.max.z, p.z)};
        }
    for (const auto& c : o.Children()) Grow(root, *c, e);
}

// What a look is made of: each part's vertex colours, in order.
std::vector<std::tuple<int, float, float, float>> Look(const engine::GameObject& o) {
    std::vector<engine::MeshRenderer*> renderers;
    o.GetComponentsInChildren(renderers, true);
    std::vector<std::tuple<int, float, float, float>> look;
    for (const auto* r : renderers)
        for (std::size_t i = 0; i < r->mesh->Vertices().size(); i += 3) {
            // Takes every third vertex: a mesh of 6 gives two entries, from vertices 0 and 3.
            const auto& c = r->mesh->Vertices()[i].color;
            // The vertex count goes in beside the colour, so equally coloured parts with meshes of
            // different size still differ. Positions are left out: two looks that differ only in
            // where their parts sit count as the same.
            look.emplace_back(static_cast<int>(r->mesh->Vertices().size()), c.r, c.g, c.b);
        }
    return look;
}
}  // namespace

TEST(SoldierTemplatesTest, EveryKindOfTheSoldierDataHasATemplateWithItsFootprintStatsAndOwnLook) {
    scenes::SceneAssets assets;
    std::vector<std::string> errors;
    ASSERT_TRUE(assets.Load(test::AssetsDir(), errors));
    const json data = ReadJson(fs::path(test::AssetsDir()) / "config" / "SoldierData.json");

    std::set<std::string> wanted;
    for (const auto& s : data["soldiers"]) wanted.insert(s["soldierTemplate"].get<std::string>());
    // Compared as whole sets, so a template missing from the file and one that no soldier uses
    // both fail.
    EXPECT_EQ(scenes::SoldierTemplateNames(assets, errors), wanted);
    ASSERT_TRUE(errors.empty()) << errors.front();

    Built built(assets);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();
    // Together with the lookup of each name below, the equal count leaves no room for an extra or
    // doubled template.
    EXPECT_EQ(built.holder->Children().size(), wanted.size());
    std::map<std::vector<std::tuple<int, float, float, float>>, std::string> looks;
    for (const auto& entry : data["soldiers"]) {
        const std::string name = entry["soldierTemplate"];
        SCOPED_TRACE(name);
        engine::GameObject* t = built.Template(name);
        ASSERT_NE(t, nullptr);

        // The unit's components, joined to each other.
        auto* locator = t->GetComponent<game::SoldierLocator>();
        auto* health = t->GetComponent<game::SoldierHealth>();
        auto* attack = t->GetComponent<game::SoldierAttack>();
        auto* unit = t->GetComponent<game::SoldierUnit>();
        ASSERT_TRUE(locator && health && attack && unit);
        EXPECT_EQ(unit->soldierLocator.Get(), locator);
        EXPECT_EQ(unit->soldierHealth.Get(), health);
        EXPECT_EQ(unit->soldierAttack.Get(), attack);

        const json& info = entry["soldierDetailedInfo"];
        EXPECT_EQ(health->baseHealthAmount, info["healthAmount"].get<float>());
        EXPECT_EQ(health->currentHealthAmount, health->baseHealthAmount);
        EXPECT_EQ(health->baseArmourAmount, info["armourAmount"].get<float>());
        EXPECT_EQ(health->currentArmourAmount, health->baseArmourAmount);
        EXPECT_EQ(attack->damageAmount, info["damageAmount"].get<float>());
        EXPECT_EQ(attack->attackSpeed, info["attackSpeed"].get<float>());
        EXPECT_GE(attack->enemyAwarenessDistance, attack->attackRange) << "it sees what it can hit";

        // Riders take one column and two rows, machines two of each, everyone else one place; a
        // look stays within its places (2 units apart) and only riders can be tapped and walk.
        const bool rider = name.rfind("Horse", 0) == 0;
        const bool machine = name == "Ballista" || name == "Catapult";
        // The second choice tests rider || machine as a whole. A rider gets 1 × 2, a machine 2 ×
        // 2, anyone else 1 × 1.
        const float width = machine ? 2 : 1, length = rider || machine ? 2 : 1;
        EXPECT_EQ(locator->width, width);
        EXPECT_EQ(locator->length, length);
        // With rows 2 units apart, the middle of two rows lies 1 unit from each; a single row is
        // its own middle.
        EXPECT_EQ(locator->originOffset_z, length == 2 ? 1.0f : 0.0f);
        EXPECT_EQ(t->GetComponent<engine::NavAgent>() != nullptr, rider);
        EXPECT_EQ(t->GetComponent<engine::Collider>() != nullptr, rider);

        engine::GameObject* model = t->Find("Model");
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->Find(machine ? "Frame" : "Body"), nullptr);
        EXPECT_EQ(t->GetComponent<engine::MeshRenderer>(), nullptr) << "the look is on children, apart from the unit";
        Extent head, e;
        // Measured apart from the whole look, since e also takes in whatever reaches above the
        // head. For a machine it stays inside out and is not checked.
        if (!machine) Grow(*t, *model->Find("Body/Head"), head);
        Grow(*t, *model, e);
        // Half of one 2-unit place is 1 and half of two places is 2. The limits keep a little
        // inside that (0.95 and 1.9), except that a one-row look may reach 1.1 to the front and
        // back.
        const float halfX = machine ? 1.9f : 0.95f, halfZ = length == 2 ? 1.9f : 1.1f;
        EXPECT_GE(e.min.x, -halfX);
        EXPECT_LE(e.max.x, halfX);
        EXPECT_GE(e.min.z, -halfZ);
        EXPECT_LE(e.max.z, halfZ);
        EXPECT_NEAR(e.min.y, 0, 0.05f) << "stands on the ground";
        if (!rider && !machine) {
            EXPECT_NEAR(head.max.y, 1.75f, 0.3f) << "a man's height, hat and all";
        }

        // If the look is already a key, emplace inserts nothing and returns the earlier entry, so
        // other->second names the kind it clashes with. Two soldier entries sharing one template
        // would fail here too.
        const auto [other, fresh] = looks.emplace(Look(*model), name);
        EXPECT_TRUE(fresh) << "looks the same as " << other->second;
    }
}

TEST(SoldierTemplatesTest, ABrokenFileIsReportedWithTheFileAndThePlace) {
    const json shipped = ReadJson(fs::path(test::AssetsDir()) / "templates" / "Soldiers.json");
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        std::string fault;  // after the file's path
    };
    // Each case breaks one thing only, as exactly one error is expected from it.
    const Case cases[] = {
        {"a bad colour", [](json& j) { j["models"]["Torso"][0]["color"] = "#GG0000"; },
         "models.Torso[0].color: is \"#GG0000\", must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" or the name of a colour "
         "slot"},
        {"an unknown model", [](json& j) { j["figures"]["Archer"]["add"]["Body/Head"]["look"] = "Slingshot"; },
         "figures.Archer.add.Body/Head.look: is \"Slingshot\", not a model of the file's \"models\""},
        {"a 3 × 1 footprint", [](json& j) { j["soldiers"]["Axeman"]["width"] = 3; },
         "soldiers.Axeman: has a footprint (width × length) of 3 × 1, must be 1 × 1, 1 × 2 or 2 × 2"},
        {"a colour slot no one fills", [](json& j) { j["soldiers"]["Archer"]["colors"].erase("hood"); },
         "soldiers.Archer.colors: has no colour for the slot \"hood\" (used by models.Hood[0])"},
        {"a model inside itself", [](json& j) { j["models"]["Torso"].push_back("Torso"); },
         "models.Torso: uses itself (through its pieces' models)"},
        {"an unknown figure", [](json& j) { j["soldiers"]["Spearman"]["figure"] = "Pikeman"; },
         "soldiers.Spearman.figure: is \"Pikeman\", not a figure of the file's \"figures\""},
        {"a unit class the game has not", [](json& j) { j["soldiers"]["Ballista"]["class"] = "Trebuchet"; },
         "soldiers.Ballista.class: is \"Trebuchet\", not a unit class (ArrowMan, MeleeMan, HorseArcher, HorseMelee, Unit_Machine or SoldierUnit)"},
        {"a misspelt field", [](json& j) { j["soldiers"]["Wizard"]["wepon"] = "Staff"; },
         "soldiers.Wizard.wepon: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDataDir copy;
        const fs::path dir = copy.path() / "assets";
        fs::copy(fs::path(test::AssetsDir()), dir, fs::copy_options::recursive);
        // Copied afresh because breakIt changes its argument, and the faults of earlier cases
        // would otherwise add up.
        json broken = shipped;
        c.breakIt(broken);
        // The unnamed stream is closed at the end of this statement, so the text is written out
        // before Load reads the directory.
        std::ofstream(dir / "templates" / "Soldiers.json") << broken.dump(2);

        scenes::SceneAssets assets;
        std::vector<std::string> errors;
        // Load must succeed and add no error of its own: the fault comes out when
        // SoldierTemplateNames appends to the same list.
        ASSERT_TRUE(assets.Load(dir.string(), errors));
        const std::string expected = (dir / "templates" / "Soldiers.json").string() + ": " + c.fault;
        scenes::SoldierTemplateNames(assets, errors);
        // The whole list is compared, so one fault must give one message, with no follow-up errors
        // from whatever depends on the broken part.
        EXPECT_EQ(errors, std::vector<std::string>{expected});
        Built built(assets);  // the scene is built from what could be read
        EXPECT_EQ(built.errors, std::vector<std::string>{expected});
        // No case touches the Catapult's own entry, so it must be built although something else in
        // the file is broken.
        EXPECT_NE(built.Template("Catapult"), nullptr);
    }
}
