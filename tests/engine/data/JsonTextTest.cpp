// Reading outside JSON safely: every kind of text our readers refuse gives one fault naming the
// file and the place (never an exception), for both kinds of JSON object; and files that are
// missing or are folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "support/TempDataDir.h"

using namespace engine;

namespace {

// Parses a text into the chosen kind of JSON object and returns the fault messages, checking on
// the way that a document comes back exactly when there are none. The tests compare the whole list
// with the expected one, so an extra message fails as surely as a missing one. Further tests look
// at the fault as a value, before a file name is attached, and at paths on disk that cannot be
// read as files.
template <class Json>
std::vector<std::string> Faults(const std::string& text) {
    DataFaults faults;
    const auto doc = ParseJsonText<Json>(text, "f.json", faults);
    EXPECT_EQ(doc.has_value(), faults.Empty()) << text;
    return faults.Messages();
}

// Gives lists inside one another, all opened and then all closed, so the bracket that opens level
// n stands at column n.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

TEST(JsonTextTest, RefusedTextGivesOneFaultWithItsPlace) {
    struct Case {
        std::string text;
        const char* fault;  // the only fault; none when the text is taken
    };
    // Texts with a NUL byte are built with an explicit length, because a plain literal would end
    // at the NUL. Both have eight characters before it, hence column 9. A number out of range is
    // placed at its first character: 1e400 follows one space on the second line, so 2:2. A
    // repeated key is named by its path instead. The two deepest texts report the same column 65,
    // so the depth is refused at the bracket that exceeds it, however many follow.
    const Case cases[] = {
        {R"({"a": [1, {"b": "x"}]})", nullptr},
        {R"({"a": "1e400 in a string is text", "b": "{[{["})", nullptr},
        {"{\"a\": 1}\n\n{", "f.json:3:1: broken JSON: syntax error while parsing value - unexpected '{'; expected end of input"},
        {std::string("{\"a\": 1}\0{\"b\": [", 15), "f.json:1:9: broken JSON: a NUL byte"},
        {std::string("{\"a\": \"x\0y\"}", 12), "f.json:1:9: broken JSON: a NUL byte"},
        {"{\"pos\": [0,\n 1e400]}", "f.json:2:2: broken JSON: the number 1e400 is beyond the range of a double"},
        {"[-2e999]", "f.json:1:2: broken JSON: the number -2e999 is beyond the range of a double"},
        {R"({"a": 1, "a": 2})", "f.json: a: is given twice in one object"},
        {R"({"list": [{"x": 1}, {"y": {"z": 1, "z": 1}}]})", "f.json: list[1].y.z: is given twice in one object"},
        {R"([[], [{"k": 1, "k": 1}]])", "f.json: [1][0].k: is given twice in one object"},
        {R"({"a": {"k": 1}, "b": {"k": 1}})", nullptr},  // the same key in two objects
        {Nested(64), nullptr},
        {Nested(65), "f.json:1:65: broken JSON: lists and objects nested more than 64 levels deep"},
        {Nested(200000), "f.json:1:65: broken JSON: lists and objects nested more than 64 levels deep"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> want = c.fault ? std::vector<std::string>{c.fault} : std::vector<std::string>{};
        // Only the first 60 characters are printed on a failure, as the deepest text is 400000
        // characters long.
        EXPECT_EQ(Faults<nlohmann::json>(c.text), want) << c.text.substr(0, 60);
        EXPECT_EQ(Faults<nlohmann::ordered_json>(c.text), want) << c.text.substr(0, 60);
    }
}

TEST(JsonTextTest, ALineFaultIsDescribedWithoutAFile) {
    JsonTextFault fault;
    EXPECT_FALSE(ParseJsonText<nlohmann::json>(R"({"x":1,"x":2})", fault));
    EXPECT_EQ(fault.kind, JsonTextFault::Kind::KeyTwice);
    // The fault is given the text again to describe its place, so it must be the same text that
    // was parsed.
    EXPECT_EQ(fault.Described(R"({"x":1,"x":2})"), "at x: is given twice in one object");
    EXPECT_FALSE(ParseJsonText<nlohmann::json>("{\n\"x\" 1}", fault));
    EXPECT_EQ(fault.kind, JsonTextFault::Kind::NotJson);
    // Only the start is compared, since the rest is the parser's own wording. Column 5 is the 1
    // that stands where a colon was expected, after the quoted key and a space.
    EXPECT_EQ(fault.Described("{\n\"x\" 1}").rfind("at line 2, column 5: broken JSON: ", 0), 0u);
}

TEST(JsonTextTest, AFileThatIsMissingOrAFolderIsOneFault) {
    test::TempDataDir dir;
    // A folder with a file's name: it exists, so it must be told apart from a missing file.
    std::filesystem::create_directory(dir.File("clips.json"));
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. Its path also serves below as the parent of ok.json/x.json, which
    // counts as missing.
    std::ofstream(dir.File("ok.json")) << R"({"a": 1})";
    struct Case {
        std::string path;
        std::string fault;
    };
    for (const Case& c : {Case{dir.File("none.json"), dir.File("none.json") + ": file is missing"},
                          Case{dir.File("clips.json"), dir.File("clips.json") + ": is a folder, not a file"},
                          Case{dir.File("ok.json/x.json"), dir.File("ok.json/x.json") + ": file is missing"},
                          Case{"/dev/null", "/dev/null: is not a file"}}) {
        DataFaults faults;
        EXPECT_FALSE(ReadJsonFile<nlohmann::json>(c.path, faults));
        EXPECT_EQ(faults.Messages(), std::vector<std::string>{c.fault});
    }
    DataFaults faults;
    const auto doc = ReadJsonFile<nlohmann::json>(dir.File("ok.json"), faults);
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["a"], 1);
}
