// Input scripts: what a line may say (faults name the file and line), and how the player turns
// items into pointer events frame by frame, resolving names when an item starts.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/InputScript.h"
#include "engine/input/Pointer.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Scripts go from text through InputScript::Parse to a list of items, and from there through
// ScriptPlayer to pointer events in the running engine. The first test checks the parser alone,
// comparing whole error messages, so a change of wording there needs a change here. The second
// starts a player on a small canvas, steps one frame at a time and reads what Pointer applied.
// ParsedScript serves both for text that should parse; it reports a refusal but still returns the
// items, so a caller that indexes them checks their number first.
std::vector<InputScript::Item> ParsedScript(const std::string& text) {
    std::istringstream in(text);
    std::vector<InputScript::Item> items;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(in, "s.jsonl", items, error)) << error;
    return items;
}
}  // namespace

TEST(InputScriptTest, BadLinesAreRefusedWithTheirFileAndLine) {
    // The text is a std::string because one case holds a NUL byte, which would end a C string
    // early. There the length 19 counts 17 characters of valid JSON, the NUL as character 18,
    // hence column 18 in the message, and a brace after it.
    struct Case {
        std::string text;
        const char* error;
    };
    for (const Case& c : {
             Case{"{\"t\":1,\"tap\":\"A\"}\nnot json", "s.jsonl:2: not a JSON object"},
             Case{"{\"tap\":\"A\"}", "s.jsonl:1: \"t\" must be a number of seconds, 0 or more"},
             Case{"{\"t\":-1,\"tap\":\"A\"}", "s.jsonl:1: \"t\" must be a number of seconds, 0 or more"},
             Case{"{\"t\":2,\"tap\":\"A\"}\n{\"t\":1,\"tap\":\"B\"}", "s.jsonl:2: \"t\" goes back in time (lines must be in time order)"},
             Case{"{\"t\":1,\"pointer\":\"press\",\"x\":1,\"y\":2}", "s.jsonl:1: \"pointer\" must be \"down\", \"move\" or \"up\""},
             Case{"{\"t\":1,\"pointer\":\"down\",\"x\":1}", "s.jsonl:1: a pointer event needs numbers \"x\" and \"y\" (canvas units)"},
             Case{"{\"t\":1,\"tap\":\"A\",\"drag\":{\"from\":\"A\",\"to\":\"B\"}}", "s.jsonl:1: needs exactly one of \"pointer\", \"tap\" or \"drag\""},
             Case{"{\"t\":1,\"tap\":\"A\",\"x\":3}", "s.jsonl:1: \"x\" and \"y\" belong to pointer events"},
             Case{"{\"t\":1,\"tab\":\"A\"}", "s.jsonl:1: unknown field \"tab\""},
             Case{"{\"t\":1,\"tap\":\"world:\"}", "s.jsonl:1: \"world:\" needs an object path"},
             Case{"{\"t\":1,\"drag\":{\"from\":\"A\"}}", "s.jsonl:1: \"drag\" must be {\"from\": path, \"to\": path}"},
             // Lines no script writer makes: beyond a float, a key twice, a NUL byte, too deep.
             Case{"{\"t\":1,\"pointer\":\"down\",\"x\":1e300,\"y\":2}", "s.jsonl:1: a pointer event needs numbers \"x\" and \"y\" (canvas units)"},
             Case{"{\"t\":1e300,\"tap\":\"A\"}", "s.jsonl:1: \"t\" is 1e+300 s, beyond the longest run (10000000 s)"},
             Case{"{\"t\":1,\"t\":0,\"tap\":\"A\"}", "s.jsonl:1: not a JSON object (at t: is given twice in one object)"},
             Case{std::string("{\"t\":1,\"tap\":\"A\"}\0{", 19),
                  "s.jsonl:1: not a JSON object (at line 1, column 18: broken JSON: a NUL byte)"},
             Case{"{\"t\":1,\"tap\":" + std::string(70, '[') + "}", "s.jsonl:1: lists and objects nested more than 64 levels deep"},
         }) {
        std::istringstream in(c.text);
        std::vector<InputScript::Item> items;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(in, "s.jsonl", items, error)) << c.text.substr(0, 60);
        EXPECT_EQ(error, c.error);
    }
    auto items = ParsedScript("# a comment\n\n{\"t\":0.5,\"tap\":\"world:Army/Horse\"}\n{\"t\":0.5,\"pointer\":\"up\",\"x\":1.5,\"y\":2}\n");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, InputScript::Item::Kind::WorldTap);
    EXPECT_EQ(items[0].path, "Army/Horse");
    EXPECT_EQ(items[0].line, 3);
    EXPECT_EQ(items[1].pointer.position, (Vec2{1.5f, 2}));
    // The tiny excess over 2 s is dropped, and 0.1f is written as 0.1, without the digits of its
    // nearest binary value.
    EXPECT_EQ(InputScript::Format(2.0000001043, {PointerInput::Kind::Down, {540.25f, 0.1f}}),
              "{\"t\":2.0,\"pointer\":\"down\",\"x\":540.25,\"y\":0.1}");
}

TEST(InputScriptTest, ThePlayerFeedsItemsInTheirFramesOneGestureAfterAnother) {
    test::EngineFixture f;
    f.Load([](Scene& s) {
        GameObject& canvas = s.CreateObject("Canvas");
        canvas.transform().EnsureRect();
        canvas.AddComponent<Canvas>();
        for (auto [name, x] : {std::pair{"A", 100.0f}, std::pair{"B", 500.0f}}) {
            GameObject& o = s.CreateObject(name, &canvas);
            RectTransform& r = o.transform().EnsureRect();
            // Both anchors at the canvas corner make the anchored position a canvas position, so
            // events on A and B show x as 100 and 500.
            r.anchorMin = r.anchorMax = {0, 0};
            r.anchoredPosition = {x, 300};
            o.AddComponent<Image>();
        }
    });
    std::vector<std::string> warnings;
    auto player = ScriptPlayer::Start(f.rt,
                                      ParsedScript("{\"t\":0.1,\"pointer\":\"down\",\"x\":1,\"y\":1}\n"
                                            "{\"t\":0.1,\"pointer\":\"up\",\"x\":1,\"y\":1}\n"
                                            "{\"t\":0.1,\"tap\":\"Canvas/A\"}\n"
                                            "{\"t\":0.1,\"tap\":\"Canvas/Missing\"}\n"
                                            "{\"t\":0.1,\"drag\":{\"from\":\"Canvas/A\",\"to\":\"Canvas/B\"}}\n"),
                                      [&](const std::string& w) { warnings.push_back(w); });
    // From 100 to 500 in 4 steps makes moves of 100. It is set before the first frame runs.
    player->dragSteps = 4;
    std::vector<std::string> seen;  // frame: events
    for (int i = 0; i < 20; ++i) {
        f.Frames(1);
        std::string line;
        for (auto& e : Pointer::Of(f.rt).Applied())
            line += std::string(PointerInput::Name(e.kind)) + "(" + std::to_string(int(e.position.x)) + ") ";
        if (!line.empty()) seen.push_back(std::to_string(f.rt.time().frame) + ": " + line);
    }
    // Frame 6 is the first at 0.1 s: both raw events, then the tap's press; the missing element is
    // skipped as the drag starts.
    EXPECT_EQ(seen, (std::vector<std::string>{"6: down(1) up(1) down(100) ", "7: up(100) ", "8: down(100) ",
                                              "9: move(200) ", "10: move(300) ", "11: move(400) ",
                                              "12: move(500) ", "13: up(500) "}));
    EXPECT_EQ(warnings, std::vector<std::string>{"line 4: skipped: no object at \"Canvas/Missing\""});
    EXPECT_TRUE(player->Finished());
}
