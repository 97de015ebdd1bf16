// The engine's JSON node: the paths its faults name inside nested lists and objects, unknown
// fields in the order of each kind of document, and optional fields that keep their defaults.
#include <gtest/gtest.h>

#include "engine/data/JsonNode.h"

using namespace engine;

namespace {

// Reads {"grid": [[int, ...], ...], "byName": {name: {"v": int}}} and reports what it found.
template <class Node>
std::vector<std::string> ReadGrid(const typename Node::Json& doc) {
    DataFaults faults;
    int sink = 0;
    Node::Root(doc, "f.json", faults).Object(sink, [](typename Node::Fields& f, int& sink) {
        f["grid"].Each([&](const Node& row) { row.Each([&](const Node& cell) { cell.Int(sink); }); });
        f["byName"].Members([&](const std::string&, const Node& entry) {
            entry.Object(sink, [](typename Node::Fields& e, int& sink) { e["v"].Int(sink); });
        });
    });
    return faults.Messages();
}

}  // namespace

TEST(JsonNodeTest, FaultsNameNestedListsAndNamedEntriesAndUnknownFieldsInTheDocumentsOrder) {
    const char* text = R"({"grid": [[1, 2], [3, "x"]], "byName": {"b": {"v": true}, "a": {"v": 1, "w": 2}},
                           "zeta": 1, "alpha": 2})";
    const std::string cell = "f.json: grid[1][1]: is \"x\", must be a whole number";
    // Objects in file order report in file order; sorted ones in key order.
    auto ordered = ReadGrid<OrderedJsonNode>(nlohmann::ordered_json::parse(text));
    EXPECT_EQ(ordered, (std::vector<std::string>{cell, "f.json: byName.b.v: is true, must be a whole number",
                                                 "f.json: byName.a.w: unknown field", "f.json: zeta: unknown field",
                                                 "f.json: alpha: unknown field"}));
    auto sorted = ReadGrid<JsonNode>(nlohmann::json::parse(text));
    EXPECT_EQ(sorted, (std::vector<std::string>{cell, "f.json: byName.a.w: unknown field",
                                                "f.json: byName.b.v: is true, must be a whole number",
                                                "f.json: alpha: unknown field", "f.json: zeta: unknown field"}));
}

TEST(JsonNodeTest, AnOptionalFieldKeepsItsDefaultOnlyWhenLeftOut) {
    struct Case {
        const char* json;
        int value;          // after reading, from a default of 7
        const char* fault;  // the only fault, or none
    };
    for (const Case& c : {Case{R"({})", 7, nullptr}, Case{R"({"n": 3})", 3, nullptr},
                          Case{R"({"n": "3"})", 7, "f.json: n: is \"3\", must be a whole number"},
                          Case{R"({"n": null})", 7, "f.json: n: is null, must be a whole number"},
                          Case{R"({"n": 3, "list": 4})", 3, "f.json: list: is 4, must be a list"}}) {
        DataFaults faults;
        int value = 7;
        bool listRead = false;
        const auto doc = nlohmann::json::parse(c.json);
        JsonNode::Root(doc, "f.json", faults).Object(value, [&](JsonNode::Fields& f, int& v) {
            f.Optional("n").Int(v);
            f.Optional("list").Each([&](const JsonNode&) { listRead = true; });
        });
        EXPECT_EQ(value, c.value) << c.json;
        EXPECT_FALSE(listRead) << c.json;
        if (c.fault) EXPECT_EQ(faults.Messages(), std::vector<std::string>{c.fault}) << c.json;
        else EXPECT_TRUE(faults.Empty()) << c.json << ": " << faults.Messages().front();
    }
    // The same field asked for as required is missing.
    DataFaults faults;
    int value = 7;
    const auto doc = nlohmann::json::object();
    JsonNode::Root(doc, "f.json", faults).Object(value, [](JsonNode::Fields& f, int& v) { f["n"].Int(v); });
    EXPECT_EQ(faults.Messages(), std::vector<std::string>{"f.json: n: is missing"});
    EXPECT_EQ(value, 7);
}
