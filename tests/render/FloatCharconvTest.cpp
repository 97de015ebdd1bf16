// The web build's floating-point text conversions (its C++ library has none) hold to the desktop
// library's: the same shortest round-trip text for saved floats, and the same refusals in parsing.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/web/FloatCharconv.h"

namespace {

// The conversion reports its end by pointer, so the string runs from buf to r.ptr. r.ec is not
// looked at: 32 characters must be enough for each value passed.
std::string Text(float v) {
    char buf[32];
    auto r = kr_float_charconv::Shortest(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(FloatCharconv, ShortestTextReadsBackAsTheSameFloatAndMatchesTheLibrarysValue) {
    const float values[] = {0.1f, 1.0f / 3, 2.5f, -7.25f, 100.0f, 1e-7f, 3.4e38f, 123456.79f, 0.0f, 16777216.0f};
    for (float v : values) {
        std::string mine = Text(v);
        EXPECT_EQ(std::strtof(mine.c_str(), nullptr), v) << mine;
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        std::string theirs(buf, r.ptr);
        // Both texts are read as doubles, which tells apart digit strings that would round to the
        // same float; only the spelling, such as the exponent's form, may differ.
        EXPECT_EQ(std::strtod(mine.c_str(), nullptr), std::strtod(theirs.c_str(), nullptr)) << mine << " vs " << theirs;
        EXPECT_LE(mine.size(), theirs.size() + 4) << "short, as the library's: " << mine << " vs " << theirs;
    }
    char tiny[2];
    // 0.125 cannot be written in two characters, so the conversion must report the lack of room.
    EXPECT_EQ(kr_float_charconv::Shortest(tiny, tiny + 2, 0.125f).ec, std::errc::value_too_large);
}

TEST(FloatCharconv, ParsingAcceptsAndRefusesWhatTheLibraryDoes) {
    struct Case {
        const char* text;
        bool ok;
        float value;
        size_t used;
    } cases[] = {
        {"1.5", true, 1.5f, 3},   {"-0.25x", true, -0.25f, 5}, {"2e3", true, 2000, 3}, {"+1", false, 0, 0},
        {" 1", false, 0, 0},      {"abc", false, 0, 0},        {"", false, 0, 0},      {"4:", true, 4, 1},
    };
    for (const Case& c : cases) {
        std::string s = c.text;
        // No case parses to -99, so finding it afterwards shows that a refusal left the output
        // alone.
        float mine = -99, theirs = -99;
        auto a = kr_float_charconv::Parse(s.data(), s.data() + s.size(), mine);
        auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
        EXPECT_EQ(a.ec == std::errc(), c.ok) << c.text;
        EXPECT_EQ(a.ec, b.ec) << c.text;
        // On a refusal too, both must stop at the same character.
        EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << c.text;
        if (c.ok) {
            EXPECT_EQ(mine, c.value) << c.text;
            EXPECT_EQ(static_cast<size_t>(a.ptr - s.data()), c.used) << c.text;
        } else {
            EXPECT_EQ(mine, -99) << "unchanged on a refusal: " << c.text;
        }
    }
    // Well-formed text, but beyond the largest float (about 3.4e38): the error must be the range
    // one, and f must keep its 7.
    std::string big = "1e60";
    float f = 7;
    EXPECT_EQ(kr_float_charconv::Parse(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
    EXPECT_EQ(f, 7);
}

}  // namespace
