// The battlefield dressed for the country fought for, on the real battle scene: the ground (its own
// mesh, coloured around the country's ground colour) and every mountain take the colours that
// Playfield.json gives the country; the last entry of a country wins; a country without an entry
// leaves the scenery as it was built.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Layout.h"
#include "game/battle/Playfield.h"
#include "game/flow/BattleManager.h"
#include "support/BattleFixture.h"

namespace {
engine::Color Hex(const char* text) {
    engine::Color c;
    engine::Layout::ParseColor(text, c);
    return c;
}
void ExpectColor(engine::Color got, engine::Color want, const char* what, float within = 1e-4f) {
    EXPECT_NEAR(got.r, want.r, within) << what;
    EXPECT_NEAR(got.g, want.g, within) << what;
    EXPECT_NEAR(got.b, want.b, within) << what;
}
// The middle of each channel over a mesh's corners (patches and the road pull a few away).
engine::Color MedianColor(const engine::Mesh& mesh) {
    std::vector<float> channel[3];
    for (const engine::MeshVertex& v : mesh.Vertices()) {
        channel[0].push_back(v.color.r);
        channel[1].push_back(v.color.g);
        channel[2].push_back(v.color.b);
    }
    float middle[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (channel[i].empty()) continue;
        std::nth_element(channel[i].begin(), channel[i].begin() + channel[i].size() / 2, channel[i].end());
        middle[i] = channel[i][channel[i].size() / 2];
    }
    return {middle[0], middle[1], middle[2], 1};
}
}  // namespace

TEST(PlayfieldTest, TheGroundAndEveryMountainTakeTheColoursOfTheCountryFoughtFor) {
    struct Case {
        int countryIndex;
        const char* ground;
        const char* mountain;
        bool dressed;  // its ground is its own mesh (else the plane, tinted)
    };
    for (const Case& c : {Case{0, "#78C752", "#9A8F7C", true}, Case{2, "#E6C47E", "#C48C58", true},
                          Case{42, "#FFFFFF", "#FFFFFF", false}}) {
        SCOPED_TRACE(c.countryIndex);
        test::BattleFixture f;
        f.rt().LoadSceneNow("MainMenu");
        game::BattleManager::Instance->SetCountryIndex(c.countryIndex);
        f.LoadBattle();
        engine::Scene& scene = f.rt().ActiveScene();
        const auto* ground = scene.Find("Ground")->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(ground->mesh);
        if (c.dressed) {
            ExpectColor(ground->tint, Hex("#FFFFFF"), "its colours are the mesh's own");
            EXPECT_GT(ground->mesh->Vertices().size(), 1000u) << "the dressed ground, not the plane";
            ExpectColor(MedianColor(*ground->mesh), Hex(c.ground), "ground", 0.08f);
        } else {
            ExpectColor(ground->tint, Hex(c.ground), "ground");
            EXPECT_LE(ground->mesh->Vertices().size(), 12u) << "the planes as built";
        }
        engine::GameObject* mountains = scene.Find("Mountains");
        ASSERT_NE(mountains, nullptr);
        ASSERT_EQ(mountains->Children().size(), 4u);
        for (const auto& mountain : mountains->Children())
            ExpectColor(mountain->GetComponent<engine::MeshRenderer>()->tint, Hex(c.mountain), mountain->Name().c_str());
    }
}

TEST(PlayfieldTest, TheLastEntryOfACountryIsTheOneTaken) {
    game::Playfield playfield;
    playfield.countryInfos = {{1, Hex("#111111"), Hex("#222222")}, {2, Hex("#333333"), Hex("#444444")},
                              {1, Hex("#555555"), Hex("#666666")}};
    ASSERT_TRUE(playfield.InfoFor(1));
    ExpectColor(playfield.InfoFor(1)->groundMaterial, Hex("#555555"), "ground");
    ExpectColor(playfield.InfoFor(1)->mountainMaterial, Hex("#666666"), "mountain");
    EXPECT_FALSE(playfield.InfoFor(3));
}
