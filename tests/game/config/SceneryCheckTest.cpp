// The countries' field dressing (assets/scenes/Playfield.json) as the start-up check and
// --check-config see it: the shipped file passes, and scenery data that names what is not there,
// leaves sane ranges or puts scenery where units stand and walk is refused with the file, the path
// inside it and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "support/JoinedLines.h"
#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// What the start-up check (and so --check-config) reports for an assets folder.
std::vector<std::string> SceneFaults(const std::string& assetsDir, const std::string& dataDir) {
    // Configuration faults are kept in their own list, so that they can be added after the asset
    // and scene errors.
    scenes::SceneAssets assets;
    std::vector<std::string> errors, configFaults;
    assets.Load(assetsDir, errors);
    // The scenes are checked only when LoadConfig returns true. When it returns false, the report
    // holds just what Load and LoadConfig found.
    if (assets.LoadConfig(configFaults)) scenes::CheckScenes(assets, dataDir, errors);
    errors.insert(errors.end(), configFaults.begin(), configFaults.end());
    return errors;
}

// Returns a reference into the document, so a change made through it changes the document. On a
// non-const json, operator[] adds a missing key as null instead of failing, so a misspelt key here
// would quietly grow a new entry.
json& Field(json& j) { return j["countries"][0]["field"]; }
json& Props(json& j) { return Field(j)["props"]; }
// The place of the entry that `add` appends to a list, in messages.
std::string Next(const json& list, const std::string& path) { return path + "[" + std::to_string(list.size()) + "]"; }
}  // namespace

// Each case breaks one thing in a fresh copy of the shipped document and returns the path where
// the fault must be reported. The loop at the end writes that document out, runs the check and
// looks for one line with both that path and the expected words.
TEST(SceneryCheckTest, BadSceneryIsRefusedNamingTheFileThePlaceAndWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<std::string(json&)> breakIt;  // returns the place of the fault in the file
        std::string fault;                          // what the fault at that place says
    };
    // The lambdas capture these strings by reference, so they must stay in scope while the cases
    // run. They name country 0, the one that Field edits.
    const std::string props = "countries[0].field.props", details = "countries[0].field.details";
    const Case cases[] = {
        {"a prop kind the file does not have",
         [&](json& j) {
             Props(j)[0]["kind"] = "Pyne";
             return props + "[0].kind";
         },
         "is \"Pyne\", no kind of propKinds ("},
        {"a prop on a soldier's point",
         [&](json& j) {
             // The path is taken before the push, because Next uses the list's present size as the
             // index. With 12 props it gives props[12], where the new entry lands; after the push
             // it would give props[13].
             const std::string at = Next(Props(j), props) + ".at";
             // Each inner list starts with a string, so the outer braces become a JSON object. {2,
             // 6} starts with a number and stays an array.
             Props(j).push_back({{"kind", "Rock"}, {"at", {2, 6}}});
             return at;
         },
         "onto soldier point "},
        {"a prop on the King's spot",
         [&](json& j) {
             const std::string at = Next(Props(j), props) + ".at";
             Props(j).push_back({{"kind", "Rock"}, {"at", {0.5, -4.5}}});
             return at;
         },
         "onto the King's spot: scenery must keep off the lanes"},
        {"a prop on the monsters' path, between their borders",
         [&](json& j) {
             const std::string at = Next(Props(j), props) + ".at";
             Props(j).push_back({{"kind", "Pine"}, {"at", {7.5, 30}}});
             return at;
         },
         "onto the monsters' path: scenery must keep off the lanes"},
        {"props scattered over an area that reaches the monsters' path",
         [&](json& j) {
             const std::string at = Next(Props(j), props) + ".area";
             // The area is two corners, each x then z: x from 7 to 14 and z from 24 to 30. The
             // point of the case above, (7.5, 30), lies on its edge.
             Props(j).push_back({{"kind", "Bush"}, {"count", 4}, {"area", {7, 24, 14, 30}}});
             return at;
         },
         "from the middle) onto the monsters' path"},
        {"a detail too tall to lie on the lanes",
         [&](json& j) {
             const std::string at = Next(Field(j)["details"], details) + ".kind";
             Field(j)["details"].push_back({{"kind", "Pine"}, {"count", 2}, {"area", {-4, 0, 4, 8}}});
             return at;
         },
         "tall at its largest: a detail lies on the lanes, so at most 0.6"},
        {"a group of too many props",
         [&](json& j) {
             const std::string at = Next(Props(j), props) + ".count";
             Props(j).push_back({{"kind", "Rock"}, {"count", 5000}, {"area", {-60, 60, -20, 100}}});
             return at;
         },
         "is 5000, must be from 1 to 400"},
        {"a prop scaled past sense",
         [&](json& j) {
             const std::string at = Next(Props(j), props) + ".scale";
             Props(j).push_back({{"kind", "Rock"}, {"at", {-40, 60}}, {"scale", 40}});
             return at;
         },
         "is 40, must be from 0.2 to 5"},
        {"a prop placed off the field",
         [&](json& j) {
             const std::string at = Next(Props(j), props) + ".at[1]";
             // Only the second coordinate is out of range, so the expected path goes down to
             // at[1].
             Props(j).push_back({{"kind", "Rock"}, {"at", {-40, 900}}});
             return at;
         },
         "is 900, must be from -40 to 160"},
        {"a group both placed and scattered",
         [&](json& j) {
             const std::string at = Next(Props(j), props) + ".area";
             Props(j).push_back({{"kind", "Rock"}, {"at", {-30, 50}}, {"count", 2}, {"area", {-30, 50, -20, 60}}});
             return at;
         },
         "is given with \"at\""},
        {"an area turned inside out",
         [&](json& j) {
             const std::string at = Next(Props(j), props) + ".area";
             // These are the corners of the case above, swapped, so the far corner falls short in
             // both x and z.
             Props(j).push_back({{"kind", "Rock"}, {"count", 2}, {"area", {-20, 60, -30, 50}}});
             return at;
         },
         "its far corner must lie beyond its near one in x and in z"},
        {"more props than a field may hold",
         [&](json& j) {
             // Each group has 400 props, the most one group may have, so only the total is at
             // fault. Six groups add 2400, which passes 2000 whatever the shipped file already
             // holds.
             for (int i = 0; i < 6; ++i)
                 Props(j).push_back({{"kind", "Rock"}, {"count", 400}, {"area", {-60, 60, -20, 100}}});
             return std::string("countries[0].field.props");
         },
         "props, at most 2000"},
        {"a shape of no kind the engine draws",
         [](json& j) {
             j["propKinds"]["Rock"][0]["kind"] = "Pyramid";
             return std::string("propKinds.Rock[0].kind");
         },
         "is \"Pyramid\", not a shape kind name"},
        {"a shape of no size",
         [](json& j) {
             // The second and third sizes stay within range, so the fault belongs to size[0]
             // alone.
             j["propKinds"]["Rock"][0]["size"] = {0, 1, 1};
             return std::string("propKinds.Rock[0].size[0]");
         },
         "is 0, must be from 0.01 to 40"},
        {"a prop kind with no shape",
         [](json& j) {
             // json::array() gives an empty list; a default json would be null, which is a
             // different value.
             j["propKinds"]["Rock"] = json::array();
             return std::string("propKinds.Rock");
         },
         "is empty, must have at least 1 entry"},
        {"a colour role the country's palette lacks",
         [](json& j) {
             Field(j)["palette"].erase("leaves");
             return std::string("countries[0].field.palette");
         },
         "has no colour for \"leaves\", which the prop kind "},
        {"a misspelt field",
         [](json& j) {
             // The value is a good one and "hills" stays in place, so the unknown name is the only
             // thing wrong.
             Field(j)["hils"] = Field(j)["hills"];
             return std::string("countries[0].field.hils");
         },
         "unknown field"},
        {"a haze that is no colour",
         [](json& j) {
             Field(j)["haze"] = "sky blue";
             return std::string("countries[0].field.haze");
         },
         "is \"sky blue\", must be a colour"},
    };

    test::TempDataDir copy;
    const fs::path dir = copy.path() / "assets";
    // The whole folder is copied, subfolders included, because the check loads more than the scene
    // file and the edits must not reach the shipped assets.
    fs::copy(test::AssetsDir(), dir, fs::copy_options::recursive);
    const fs::path file = dir / "scenes/Playfield.json";
    const json shipped = json::parse(std::ifstream(file));
    // Stops the test if the unbroken file already has faults, since a case could then match a
    // fault it did not cause.
    ASSERT_EQ(SceneFaults(dir.string(), copy.File("data")), std::vector<std::string>{}) << "the shipped file passes";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting again from the shipped document keeps one case's damage out of the next.
        json doc = shipped;
        const std::string place = c.breakIt(doc);
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before the check reads the file.
        std::ofstream(file) << doc.dump(2);
        const std::vector<std::string> report = SceneFaults(dir.string(), copy.File("data"));
        const std::string where = file.string() + ": " + place + ": ";
        bool found = false;
        // rfind with position 0 matches only at the start of the line, so the file and path must
        // open it, while the expected words may come anywhere. Other faults in the report do not
        // fail the case.
        for (const std::string& line : report)
            found = found || (line.rfind(where, 0) == 0 && line.find(c.fault) != std::string::npos);
        EXPECT_TRUE(found) << "wanted: " << where << "..." << c.fault << "\ngot:\n" << test::Joined(report);
    }
}
