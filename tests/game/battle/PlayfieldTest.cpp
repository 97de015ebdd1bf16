// The battlefield dressed for the country fought for, on the real battle scene: the ground and
// every mountain take the colours that Playfield.json gives the country; the last entry of a
// country wins; a country without an entry leaves the scenery as it was built.
#include <gtest/gtest.h>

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
void ExpectColor(engine::Color got, engine::Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4) << what;
}
}  // namespace

TEST(PlayfieldTest, TheGroundAndEveryMountainTakeTheColoursOfTheCountryFoughtFor) {
    struct Case {
        int countryIndex;
        const char* ground;
        const char* mountain;
    };
    for (const Case& c : {Case{0, "#78C752", "#9A8F7C"}, Case{2, "#E6C47E", "#C48C58"}, Case{42, "#FFFFFF", "#FFFFFF"}}) {
        SCOPED_TRACE(c.countryIndex);
        test::BattleFixture f;
        f.rt().LoadSceneNow("MainMenu");
        game::BattleManager::Instance->SetCountryIndex(c.countryIndex);
        f.LoadBattle();
        engine::Scene& scene = f.rt().ActiveScene();
        ExpectColor(scene.Find("Ground")->GetComponent<engine::MeshRenderer>()->tint, Hex(c.ground), "ground");
        engine::GameObject* mountains = scene.Find("Mountains");
        ASSERT_NE(mountains, nullptr);
        ASSERT_EQ(mountains->Children().size(), 4u);
        for (const auto& mountain : mountains->Children())
            ExpectColor(mountain->GetComponent<engine::MeshRenderer>()->tint, Hex(c.mountain), mountain->Name().c_str());
        ExpectColor(scene.Find("Road")->GetComponent<engine::MeshRenderer>()->tint, Hex("#FFFFFF"), "the road keeps its colour");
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
