// Sprite recipes read from data: every kind of part, includes in any order, and faults that name
// the file, the sprite and the part.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/SpriteLibrary.h"
#include "support/TestPaths.h"

namespace {
using Kind = engine::SpritePart::Kind;

// The tests hand sprite descriptions to a SpriteLibrary, as JSON built in place or as files, then
// look at two results: the recipes that Find returns by name and the list of error messages. Load
// takes the file name as an argument because messages begin with it, so no file is needed on disk.
// A false result does not mean nothing was stored, since good parts of a faulty sprite can still
// be found. ParsedJson throws if the text itself is not JSON, so a slip in a test's own text shows
// up apart from the library's faults.
nlohmann::json ParsedJson(const char* text) { return nlohmann::json::parse(text); }

TEST(SpriteLibrary, ReadsEveryKindOfPartWithItsValues) {
    engine::SpriteLibrary lib;
    std::vector<std::string> errors;
    // The seven parts cover the seven kinds once, in the order checked below. The streamed message
    // is evaluated on failure alone, so the empty list of a passing run is not touched.
    ASSERT_TRUE(lib.Load(ParsedJson(R"({"sprites": {"All": [
        {"rect": [0.1, 0.2, 0.3, 0.4], "radius": 0.05, "color": "#FF0000", "top": "#00FF00", "border": 0.01},
        {"circle": [0.5, 0.5], "radius": 0.25},
        {"ring": [0.5, 0.5], "radius": 0.3, "width": 0.04},
        {"ellipse": [0.5, 0.4], "radii": [0.3, 0.1], "segments": 12},
        {"blob": [0.5, 0.5], "radii": [0.2, 0.2], "seed": 7, "wobble": 0.3},
        {"polygon": [[0, 0], [1, 0], [0.5, 1]]},
        {"line": [[0, 0], [1, 1], [1, 0]], "width": 0.03, "closed": true}]}})"),
                         "All.json", errors))
        << errors.front();
    const engine::SpriteRecipe* r = lib.Find("All");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->parts.size(), 7u);
    std::vector<Kind> kinds;
    for (auto& p : r->parts) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Rect, Kind::Circle, Kind::Ring, Kind::Ellipse, Kind::Blob, Kind::Polygon,
                                        Kind::Line}));
    const auto& rect = r->parts[0];
    EXPECT_FLOAT_EQ(rect.area.y, 0.2f);
    EXPECT_FLOAT_EQ(rect.radius, 0.05f);
    EXPECT_EQ(rect.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(rect.top, (engine::Color{0, 1, 0, 1}));
    // This circle gives neither colour, so top must follow color, whatever the default is.
    EXPECT_EQ(r->parts[1].top, r->parts[1].color) << "no gradient unless a top colour is given";
    EXPECT_FLOAT_EQ(r->parts[2].width, 0.04f);
    EXPECT_EQ(r->parts[3].segments, 12);
    EXPECT_EQ(r->parts[4].seed, 7u);
    EXPECT_EQ(r->parts[5].points.size(), 3u);
    EXPECT_TRUE(r->parts[6].closed);
    EXPECT_EQ(lib.Find("Missing"), nullptr);
}

TEST(SpriteLibrary, IncludesResolveWhateverTheOrderAndALoopIsAFault) {
    engine::SpriteLibrary lib;
    std::vector<std::string> errors;
    // "A" comes before "Z" in the file's (sorted) order, yet includes it.
    EXPECT_TRUE(lib.Load(ParsedJson(R"({"sprites": {
        "A": [{"include": "Z"}, {"circle": [0.5, 0.5]}],
        "Z": [{"rect": [0, 0, 1, 1]}, {"include": "M"}],
        "M": [{"polygon": [[0, 0], [1, 0], [1, 1]]}]}})"),
                         "Inc.json", errors));
    ASSERT_NE(lib.Find("A"), nullptr);
    std::vector<Kind> kinds;
    for (auto& p : lib.Find("A")->parts) kinds.push_back(p.kind);
    // An include is replaced in place by the parts it names: Z gives its rect and then M's
    // polygon, and A's own circle follows.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Rect, Kind::Polygon, Kind::Circle}));

    // front() below must be the loop's own message, not one left by the first load.
    errors.clear();
    EXPECT_FALSE(lib.Load(ParsedJson(R"({"sprites": {"P": [{"include": "Q"}], "Q": [{"include": "P"}]}})"), "Loop.json",
                          errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("includes this sprite again"), std::string::npos) << errors.front();
}

TEST(SpriteLibrary, FaultsNameTheFileTheSpriteAndThePartAndLeaveThePartOut) {
    struct Case {
        const char* part;
        // A piece of the message, searched for anywhere in it.
        const char* says;
    } cases[] = {
        {R"({"rect": [0, 0, 1]})", "rect: must be four numbers"},
        {R"({"circle": [0.5, 0.5], "color": "red"})", "color: must be a colour"},
        {R"({"polygon": [[0, 0], [1, 1]]})", "at least 3 points"},
        {R"({"blob": [0.5, 0.5], "segments": 1})", "segments: must be from 3 to 256"},
        {R"({"star": [0.5, 0.5]})", "needs one of rect"},
        {R"({"include": "Nowhere"})", "\"Nowhere\" is no sprite"},
        // Numbers a float (or a seed) cannot hold.
        {R"({"circle": [0.5, 0.5], "radius": 1e300})", "radius: must be a number from -1000000 to 1000000"},
        {R"({"rect": [0, 0, 1, 1e39]})", "rect: must be four numbers"},
        {R"({"polygon": [[0, 0], [1, 1], [-1e300, 0]]})", "every point must be two numbers"},
        {R"({"blob": [0.5, 0.5], "seed": -5})", "seed: must be 0 or more"},
        {R"({"blob": [0.5, 0.5], "segments": 1e30})", "segments: must be a number from"},
    };
    for (const Case& c : cases) {
        engine::SpriteLibrary lib;
        std::vector<std::string> errors;
        // The bad part comes second, after a good circle, so its index in the message is 1.
        std::string text = std::string(R"({"sprites": {"S": [{"circle": [0.5, 0.5]}, )") + c.part + "]}}";
        EXPECT_FALSE(lib.Load(nlohmann::json::parse(text), "Bad.json", errors)) << c.part;
        // One bad part must give one message, without follow-on faults.
        ASSERT_EQ(errors.size(), 1u) << c.part;
        // rfind with position 0 can match at the start alone, which makes this a starts-with test.
        EXPECT_EQ(errors[0].rfind("Bad.json: S[1]: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        ASSERT_NE(lib.Find("S"), nullptr);
        EXPECT_EQ(lib.Find("S")->parts.size(), 1u) << "the good part stays";
    }
    engine::SpriteLibrary lib;
    std::vector<std::string> errors;
    EXPECT_FALSE(lib.LoadFile("/nonexistent/Sprites.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/Sprites.json"), std::string::npos);
}

TEST(SpriteLibrary, IncludesNestTooDeepOrGrowTooLargeAreFaultsNotACrash) {
    // One size of include graph; a null says means that it must load.
    struct Case {
        int chain;     // S0 includes S1, which includes S2, ...
        int doubling;  // or each of D0..Dn includes the next twice
        const char* says;
    };
    // A chain of 16 is the deepest that loads, and 50000 would strain a resolver that recursed
    // without a limit. Doubling 14 times gives D0 2^14 = 16384 parts, over 4096, while its 15
    // levels stay under the depth limit.
    for (const Case& c : {Case{16, 0, nullptr}, Case{40, 0, "would nest includes more than 16 sprites deep"},
                          Case{50000, 0, "would nest includes more than 16 sprites deep"},
                          Case{0, 14, "would give this sprite more than 4096 parts"}}) {
        nlohmann::json sprites = nlohmann::json::object();
        // The json braces make an object here, since the inner list starts with a string, while
        // 0.5, 0.5 becomes an array.
        const nlohmann::json part = {{"circle", {0.5, 0.5}}};
        for (int i = 0; i < c.chain; ++i)
            sprites["S" + std::to_string(i)] = i + 1 < c.chain ? nlohmann::json::array({{{"include", "S" + std::to_string(i + 1)}}})
                                                                : nlohmann::json::array({part});
        // The end is included because the last sprite holds the plain part; with doubling 0 this
        // adds a lone, harmless D0.
        for (int i = 0; i <= c.doubling; ++i) {
            const nlohmann::json next = {{"include", "D" + std::to_string(i + 1)}};
            sprites["D" + std::to_string(i)] = i < c.doubling ? nlohmann::json::array({next, next}) : nlohmann::json::array({part});
        }
        engine::SpriteLibrary lib;
        std::vector<std::string> errors;
        const bool ok = lib.Load({{"sprites", sprites}}, "Deep.json", errors);
        EXPECT_EQ(ok, c.says == nullptr) << c.chain << " " << c.doubling;
        if (c.says) {
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        }
    }
}

TEST(SpriteLibrary, TheShippedSpritesReadWithoutFaults) {
    engine::SpriteLibrary lib;
    std::vector<std::string> errors;
    for (const auto& f : std::filesystem::directory_iterator(test::AssetsDir() + "/sprites"))
        lib.LoadFile(f.path().string(), errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* name : {"Sky", "WorldMap", "Banner", "DieFace1", "DieFace6", "ButtonYellow", "ButtonBlue"})
        EXPECT_NE(lib.Find(name), nullptr) << name;
}

}  // namespace
