// Numbers as text: the shortest text that reads back as the same value, and a strict parse.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/data/FloatText.h"
#include "engine/services/Random.h"

using engine::FloatText;
using engine::ParseFloat;

TEST(FloatTextTest, ShortestTextReadsBackAsTheSameValue) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"}, {-2.0f, "-2"}, {0.0f, "0"}, {12.5f, "12.5"}, {1e20f, "1e+20"}, {0.7125f, "0.7125"}, {120.0f, "120"}, {1e-5f, "1e-05"}};
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
    // Many values: the text reads back exactly and, where the library has it, is its shortest text.
    engine::Random random(3);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = random.NextU32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        std::string text = FloatText(f);
        float back = 0;
        ASSERT_TRUE(ParseFloat(text, back)) << text;
        ASSERT_EQ(back, f) << text;
#if defined(__cpp_lib_to_chars)
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, f);
        std::string lib(buf, r.ptr);
        ASSERT_EQ(text, lib) << "the same text as the library's shortest";
#endif
    }
}

// The edges of a float's range: the largest float and those just below it, the smallest normal and
// subnormal ones, each sign. The largest float's text reads as a double above it and must still fit.
TEST(FloatTextTest, TheEdgesOfTheFloatRangeReadBackAsTheSameValue) {
    using L = std::numeric_limits<float>;
    const float largest = L::max();
    for (float edge : {largest, std::nextafter(largest, 0.0f), std::nextafter(std::nextafter(largest, 0.0f), 0.0f),
                       L::min(), std::nextafter(L::min(), 0.0f), std::nextafter(L::min(), 1.0f), L::denorm_min(),
                       2 * L::denorm_min()}) {
        for (float v : {edge, -edge}) {
            float back = 0;
            ASSERT_TRUE(ParseFloat(FloatText(v), back)) << FloatText(v);
            EXPECT_EQ(back, v) << FloatText(v);
        }
    }
    EXPECT_EQ(FloatText(largest), "3.4028235e+38");
    struct Case {
        double value;
        bool fits;
        float nearest;
    } cases[] = {
        {3.4028235e38, true, largest},  // above the largest float as a double
        {3.4028234e38, true, largest},
        {std::nextafter(0x1.ffffffp127, 0.0), true, largest},
        {0x1.ffffffp127, false, 0},  // halfway to 2^128 rounds to infinity
        {-0x1.ffffffp127, false, 0},
        {1e39, false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {1e-46, true, 0.0f},  // below the smallest subnormal: rounds to zero, a finite float
        {1.4e-45, true, L::denorm_min()},
    };
    for (const Case& c : cases) {
        float out = 7;
        EXPECT_EQ(engine::NearestFloat(c.value, out), c.fits) << c.value;
        EXPECT_EQ(out, c.fits ? c.nearest : 7.0f) << c.value;
    }
}

TEST(FloatTextTest, ParseTakesOnlyAWholeNumberText) {
    double d = 0;
    EXPECT_TRUE(ParseFloat("0.5", d));
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(ParseFloat("-1.5e3", d));
    EXPECT_EQ(d, -1500);
    float f = 7;
    for (const char* bad : {"", " 1", "1 ", "+1", "0x10", "1.5x", "abc", "inf", "nan", "1e39"})
        EXPECT_FALSE(ParseFloat(bad, f)) << '"' << bad << '"';
    EXPECT_EQ(f, 7.0f) << "a refused text leaves the value as it was";
}
