// Text in the bundled font: widths that scale with the size, lines that wrap inside their box,
// alignment, vertical centring, and UTF-8 read safely.
#include <gtest/gtest.h>

#include "render/FontAtlas.h"
#include "render/TextLayout.h"
#include "support/TestPaths.h"

namespace {
using render::FontAtlas;
using render::FontFace;

// Lays out short texts and checks the measured widths, the line ranges and the placed glyph quads
// against the box they were given. The fixture loads the regular and bold faces once into a shared
// atlas, because the layout tests need only its metrics and glyphs, while each test gets its own
// glyphs vector. Layout leaves its lines in the TextLayout object and its quads in glyphs, so both
// are read before the next call. The last test builds its own atlas, since it counts glyphs from
// zero.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font = new FontAtlas();
        std::string error;
        ASSERT_TRUE(font->Load(test::AssetsDir() + "/fonts/DejaVuSans.ttf", test::AssetsDir() + "/fonts/DejaVuSans-Bold.ttf",
                               error))
            << error;
    }
    // Pairs with the new in SetUpTestSuite and runs after the suite's last test, so no test may
    // keep a glyph reference beyond it.
    static void TearDownTestSuite() { delete font; }
    static FontAtlas* font;
    std::vector<render::TextLayout::PlacedGlyph> glyphs;
};
FontAtlas* TextLayoutTest::font = nullptr;

TEST_F(TextLayoutTest, WidthsGrowWithSizeAndBoldIsWider) {
    render::TextLayout layout(*font);
    float w = layout.Measure("Kingsroll", FontFace::Regular, 40);
    EXPECT_GT(w, 40 * 3);
    EXPECT_NEAR(layout.Measure("Kingsroll", FontFace::Regular, 80), 2 * w, 1e-3);
    EXPECT_GT(layout.Measure("Kingsroll", FontFace::Bold, 40), w);
    // The sum holds to a thousandth, so no kerning is added between these two letters and advances
    // are not rounded to whole pixels.
    EXPECT_NEAR(layout.Measure("ab", FontFace::Regular, 40),
                layout.Measure("a", FontFace::Regular, 40) + layout.Measure("b", FontFace::Regular, 40), 1e-3);
}

TEST_F(TextLayoutTest, LinesWrapAtSpacesInsideTheBoxAndLongWordsBreak) {
    render::TextLayout layout(*font);
    const std::string text = "Roll the dice. Raise the army. Save the King.";
    float whole = layout.Measure(text, FontFace::Regular, 40);
    // Two lines hold at most 90% of the full width, and the single space dropped at a break is too
    // narrow to make up the rest, so at least three lines are needed.
    engine::Rect box{0, 0, whole * 0.45f, 400};
    layout.Layout(text, FontFace::Regular, 40, engine::Text::Align::Left, box, glyphs);
    ASSERT_GE(layout.Lines().size(), 3u);
    std::string rejoined;
    for (const auto& line : layout.Lines()) {
        EXPECT_LE(line.width, box.width + 1e-3);
        // begin and end are offsets into the original string, with end exclusive.
        std::string part = text.substr(line.begin, line.end - line.begin);
        EXPECT_NE(part.front(), ' ') << "no line starts with the space it wrapped at";
        // Puts back one space per break, so the comparison below fails if a wrap drops a letter or
        // more than one space.
        rejoined += (rejoined.empty() ? "" : " ") + part;
    }
    EXPECT_EQ(rejoined, text) << "wrapping loses and repeats nothing";
    EXPECT_EQ(glyphs.size(), 37u) << "every letter and stop drawn, no spaces";

    float letter = layout.Measure("W", FontFace::Regular, 40);
    // Three letters fit in 3.5 letter widths, so ten split as 3, 3, 3 and 1.
    layout.Layout("WWWWWWWWWW", FontFace::Regular, 40, engine::Text::Align::Left, {0, 0, letter * 3.5f, 400}, glyphs);
    EXPECT_EQ(layout.Lines().size(), 4u) << "a word wider than the box breaks where it overflows";

    // The box is far wider than either word, so only the newline can cause the second line.
    layout.Layout("one\ntwo", FontFace::Regular, 40, engine::Text::Align::Left, {0, 0, 1000, 400}, glyphs);
    EXPECT_EQ(layout.Lines().size(), 2u);
}

TEST_F(TextLayoutTest, LinesAlignInTheBoxAndTheBlockIsCentredVertically) {
    render::TextLayout layout(*font);
    const engine::Rect box{100, 50, 600, 200};
    auto extent = [&](engine::Text::Align a, float& left, float& right, float& bottom, float& top) {
        layout.Layout("HHH", FontFace::Bold, 60, a, box, glyphs);
        // The extremes start beyond any real coordinate, so the first quad replaces them all.
        left = bottom = 1e9;
        right = top = -1e9;
        for (const auto& g : glyphs) {
            left = std::min(left, g.quad.x), right = std::max(right, g.quad.x + g.quad.width);
            bottom = std::min(bottom, g.quad.y), top = std::max(top, g.quad.y + g.quad.height);
        }
    };
    float l, r, b, t;
    float pad = FontAtlas::kPadding / FontAtlas::kBakeSize * 60 + 8;  // the glyphs' field margin and bearing
    extent(engine::Text::Align::Left, l, r, b, t);
    EXPECT_NEAR(l, box.x, pad);
    extent(engine::Text::Align::Right, l, r, b, t);
    EXPECT_NEAR(r, box.x + box.width, pad);
    extent(engine::Text::Align::Center, l, r, b, t);
    // The margins on the left and right cancel out in the midpoint, which allows a much tighter
    // tolerance than the edges get.
    EXPECT_NEAR((l + r) / 2, box.x + box.width / 2, 1.0);
    // Capitals sit a little above the centre of the ascent-descent block, never far from it.
    EXPECT_NEAR((b + t) / 2, box.y + box.height / 2, 12.0);
}

TEST_F(TextLayoutTest, Utf8IsDecodedAndBrokenBytesReadAsTheReplacementMark) {
    struct Case {
        std::string text;
        std::vector<char32_t> codepoints;
    } cases[] = {
        {"aé", {'a', 0xE9}},
        {"✓", {0x2713}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {0xFFFD}},
        {"\xC3(", {0xFFFD, '('}},
        {"\xFF", {0xFFFD}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // NextCodepoint moves i forward itself, so it must consume at least one byte even on
        // broken input or this loop would not end. In "\xC3(" it consumes only the stray lead
        // byte, and the bracket is still read as its own character.
        for (size_t i = 0; i < c.text.size();) got.push_back(FontAtlas::NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
    EXPECT_TRUE(font->Find(FontFace::Regular, 0xE9).present);
    EXPECT_TRUE(font->Find(FontFace::Bold, 0x2713).present) << "the options panel's tick";
    const auto& missing = font->Find(FontFace::Regular, 0x4E2D);  // a CJK character
    EXPECT_TRUE(missing.present) << "a character the font lacks shows as the replacement mark";
    // Equal texture coordinates show that the missing character shares the replacement mark's
    // picture.
    EXPECT_EQ(missing.uv.x, font->Find(FontFace::Regular, 0xFFFD).uv.x);
}

TEST(FontAtlas, NewGlyphsMarkTheirRowsForUploadAndAMissingFontIsNamed) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(test::AssetsDir() + "/fonts/DejaVuSans.ttf", test::AssetsDir() + "/fonts/DejaVuSans-Bold.ttf",
                          error));
    EXPECT_EQ(font.GlyphCount(), 0u) << "glyphs are made when a text first needs them, none at start-up";
    font.MarkUploaded();
    // A first row at or past the last row means that nothing waits for upload.
    EXPECT_GE(font.DirtyFirstRow(), font.DirtyLastRow());
    size_t before = font.GlyphCount();
    const auto& g = font.Find(FontFace::Regular, 0x00DF);  // ß
    EXPECT_EQ(font.GlyphCount(), before + 1);
    // uv.y is a fraction of the texture's height, so multiplying by kSize gives the glyph's top
    // row. The dirty range includes its first row and excludes its last, hence the different
    // comparisons below.
    int row = static_cast<int>(g.uv.y * FontAtlas::kSize);
    EXPECT_LE(font.DirtyFirstRow(), row);
    EXPECT_GT(font.DirtyLastRow(), row);

    FontAtlas none;
    // Both faces get the same missing path, so the message must contain it whichever face is
    // opened first.
    EXPECT_FALSE(none.Load("/nonexistent/Font.ttf", "/nonexistent/Font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos);
}

}  // namespace
