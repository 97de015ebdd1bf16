// The pictures on the puzzle's cards: every soldier kind of SoldierData.json names a sprite that the
// shipped sprite files draw, and drawn at a card's size on the card's cream each picture fills its
// square well and looks like no other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Layout.h"
#include "platform/desktop/HeadlessGl.h"
#include "render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace {

// Reads the soldier kinds from the shipped configuration and checks them twice, first as sprite
// recipes in memory and then as drawn pixels. SoldierKinds hands both tests the same list in file
// order. The pixel test lays one picture per kind on a cream card, draws the scene, reads the
// frame back and measures each square against the background and against the other squares. Index
// i stands for the same kind in kinds, square(i) and pics[i], so that order must hold throughout.
struct Kind {
    std::string type, sprite;
};

std::vector<Kind> SoldierKinds() {
    std::ifstream in(test::AssetsDir() + "/config/SoldierData.json");
    nlohmann::json data = nlohmann::json::parse(in);
    std::vector<Kind> kinds;
    // at() throws when a key is missing, so an incomplete entry fails the calling test instead of
    // yielding an empty sprite name.
    for (const auto& s : data.at("soldiers")) kinds.push_back({s.at("type"), s.at("soldierSprite")});
    return kinds;
}

TEST(SoldierIcons, EverySoldierKindsSpriteIsDrawnByTheShippedSpriteFiles) {
    render::FontAtlas font;
    engine::SpriteLibrary sprites;
    render::RenderStyle style;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(render::Renderer::LoadAssets(test::AssetsDir(), font, sprites, style, error, warnings)) << error;
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    std::vector<Kind> kinds = SoldierKinds();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(kinds.empty());
    for (const Kind& k : kinds) {
        const engine::SpriteRecipe* recipe = sprites.Find(k.sprite);
        ASSERT_NE(recipe, nullptr) << k.type << ": no sprite " << k.sprite;
        EXPECT_FALSE(recipe->parts.empty()) << k.sprite;
    }
}

TEST(SoldierIcons, OnACardEveryPictureFillsItsSquareAndLooksLikeNoOther) {
    const int w = 1080, h = 1920, cell = 170, side = 150, columns = 6;
    platform::HeadlessGl gl;
    std::string error;
    if (!gl.Open(w, h, error)) GTEST_SKIP() << "no window-less GL ES 2 context: " << error;
    std::vector<Kind> kinds = SoldierKinds();
    test::EngineFixture f;
    f.rt.screen().width = w;
    f.rt.screen().height = h;
    // One cream card over the screen, a picture of side x side units per kind in a grid from the top.
    auto square = [&](size_t i) {
        // Squares are 170 apart and 150 wide, leaving 20 pixels between neighbours. For i = 7 the
        // result is column 1, row 1, so (180, 180). The last column ends at 10 + 5 * 170 + 150 =
        // 1010, inside the 1080 width, and eleven rows, or 66 kinds, fit in the height.
        return std::pair<int, int>{10 + static_cast<int>(i % columns) * cell, 10 + static_cast<int>(i / columns) * cell};
    };
    f.Load([&](engine::Scene& s) {
        nlohmann::json card = {
            {"name", "Card"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"size", {w, h}}}},
            {"image", {{"color", "#F6E7C8FF"}}}};
        nlohmann::json pictures = nlohmann::json::array();
        for (size_t i = 0; i < kinds.size(); ++i) {
            auto [left, top] = square(i);
            // Anchor and pivot sit at the top left and y grows upwards, hence -top. This makes the
            // layout position agree with the top-first rows that picture reads.
            pictures.push_back({{"name", kinds[i].type},
                                {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}},
                                          {"pos", {left, -top}}, {"size", {side, side}}}},
                                {"image", {{"sprite", kinds[i].sprite}}}});
        }
        card["children"] = pictures;
        std::vector<std::string> errors;
        engine::Layout::Build(s, nullptr, card, "cards", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
    });

    // Created once the context is open, and declared after gl so that it is destroyed first.
    render::Renderer renderer;
    std::vector<std::string> warnings;
    ASSERT_TRUE(renderer.Init(test::AssetsDir(), error, warnings)) << error;
    renderer.Draw(f.rt, w, h);
    std::vector<std::uint8_t> rgba;
    renderer.ReadPixels(w, h, rgba);  // top row first
    auto picture = [&](size_t i) {
        auto [left, top] = square(i);
        std::vector<std::uint8_t> px;
        // Copies red, green and blue from the four-byte pixels and drops alpha, so the result
        // holds three bytes per pixel.
        for (int y = top; y < top + side; ++y)
            for (int x = left; x < left + side; ++x)
                for (int c = 0; c < 3; ++c) px.push_back(rgba[(static_cast<size_t>(y) * w + x) * 4 + c]);
        return px;
    };
    const size_t area = static_cast<size_t>(side) * side;
    std::vector<std::vector<std::uint8_t>> pics;
    for (size_t i = 0; i < kinds.size(); ++i) {
        pics.push_back(picture(i));
        const std::vector<std::uint8_t>& p = pics.back();
        size_t drawn = 0;
        // The comparison binds last, so each pixel adds 0 or 1. The constants are the card's
        // colour #F6E7C8 and must change with it. A pixel 20 off in each channel sums to 60 and
        // still counts as background; over 3750 of the 22500 pixels must exceed that.
        for (size_t k = 0; k < area; ++k)
            drawn += std::abs(p[k * 3] - 0xF6) + std::abs(p[k * 3 + 1] - 0xE7) + std::abs(p[k * 3 + 2] - 0xC8) > 60;
        EXPECT_GT(drawn, area / 6) << kinds[i].sprite << " covers too little of its square";
    }
    // Two kinds differ in at least 1% of their pixels (a silver and a gold rider differ in their trim).
    for (size_t a = 0; a < pics.size(); ++a)
        for (size_t b = a + 1; b < pics.size(); ++b) {
            size_t differ = 0;
            for (size_t k = 0; k < area; ++k)
                differ += std::abs(pics[a][k * 3] - pics[b][k * 3]) + std::abs(pics[a][k * 3 + 1] - pics[b][k * 3 + 1]) +
                              std::abs(pics[a][k * 3 + 2] - pics[b][k * 3 + 2]) >
                          60;
            EXPECT_GT(differ, area / 100) << kinds[a].sprite << " and " << kinds[b].sprite << " look alike";
        }
}

}  // namespace
