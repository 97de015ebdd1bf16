// Interface layouts with faults: each message names the element by the names from its root and the
// component's field, and the element is still built as far as it can be.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Layout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

// One document holds several faults and a single Build call has to report them all. The exact
// vector comparison fixes the order as well: an element's own faults come before its children's,
// and Fill's rect fault comes before its image fault although the JSON gives image first.
TEST(LayoutTest, FaultsNameTheElementsPathAndTheComponentsField) {
    test::EngineFixture f;
    Scene scene("Test", f.rt);
    std::vector<std::string> errors;
    GameObject& root = Layout::Build(scene, nullptr, nlohmann::json::parse(R"(
        {"name": "Hud", "children": [
            {"name": "Bar", "image": {"color": "#FF000080", "radius": "round"}, "children": [
                {"canvasGroup": {"alpha": "half"}},
                {"name": "Fill", "image": {"fillMethod": "Diagonal"}, "rect": {"size": [1, 2, 3]}}]}]})"),
                                     "hud.json", errors);
    // The first child of Bar has no name, so its path uses its index, [0]; Fill is the second
    // child but is named as Fill.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "hud.json: Hud/Bar.image.radius: is \"round\", must be a number",
                          "hud.json: Hud/Bar/[0].name: is missing",
                          "hud.json: Hud/Bar/[0].canvasGroup.alpha: is \"half\", must be a number",
                          "hud.json: Hud/Bar/Fill.rect.size: is a list, must be two numbers [x, y]",
                          "hud.json: Hud/Bar/Fill.image.fillMethod: \"Diagonal\" is not None, Horizontal, Vertical or Radial",
                      }));
    // The size checks are ASSERTs because the next lines index into the lists.
    ASSERT_EQ(root.Children().size(), 1u);
    const GameObject& bar = *root.Children()[0];
    ASSERT_NE(bar.GetComponent<Image>(), nullptr);
    // The last two digits of #FF000080 are the alpha: 0x80 is 128, hence 128 / 255.
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->color.a, 128 / 255.0f) << "the fields without faults are read";
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->cornerRadius, 0) << "a faulty field keeps its default";
    ASSERT_EQ(bar.Children().size(), 2u);
    EXPECT_EQ(bar.Children()[0]->Name(), "Element");
    EXPECT_FLOAT_EQ(bar.Children()[0]->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST(LayoutTest, ADocumentWithoutElementsIsAFault) {
    struct Case {
        const char* text;
        const char* fault;  // none: the list is given
    };
    // A null fault marks the good document; every other row expects a null list and exactly one
    // message.
    for (const Case& c : {Case{R"({"elements": [{"name": "Canvas"}]})", nullptr},
                          Case{"7", "s.json: is 7, must be an object with an \"elements\" list"},
                          Case{"[]", "s.json: is a list, must be an object with an \"elements\" list"},
                          Case{"{}", "s.json: elements: is missing"},
                          Case{R"({"elements": {}})", "s.json: elements: is an object, must be a list of elements"},
                          Case{R"({"elements": []})", "s.json: elements: is empty, must hold the layout's elements"}}) {
        std::vector<std::string> errors;
        // The parsed document is a temporary that is gone after this statement, so the list may
        // only be compared with null, not read.
        const nlohmann::json* list = Layout::Elements(nlohmann::json::parse(c.text), "s.json", errors);
        EXPECT_EQ(list != nullptr, c.fault == nullptr) << c.text;
        EXPECT_EQ(errors, c.fault ? std::vector<std::string>{c.fault} : std::vector<std::string>{}) << c.text;
    }
}

TEST(LayoutTest, ElementsNestedDeeperThanAnyLayoutAreAFaultAndNotBuilt) {
    struct Case {
        int depth;
        std::size_t faults;
    };
    // The limit itself passes and one level more fails. At 50000 levels there is still one fault,
    // since nothing below the refused element is visited.
    for (const Case& c : {Case{Layout::kMaxDepth, 0}, Case{Layout::kMaxDepth + 1, 1}, Case{50000, 1}}) {
        nlohmann::json root;
        nlohmann::json* at = &root;
        // Built with a loop that moves a pointer inward, so the nesting needs no recursion here.
        for (int i = 1; i <= c.depth; ++i) {
            (*at)["name"] = "E";
            // The innermost element gets a name but no children, which makes the depth exactly
            // c.depth.
            if (i == c.depth) break;
            (*at)["children"] = nlohmann::json::array({nlohmann::json::object()});
            at = &(*at)["children"][0];
        }
        test::EngineFixture f;
        Scene scene("Test", f.rt);
        std::vector<std::string> errors;
        const GameObject* built = &Layout::Build(scene, nullptr, root, "deep.json", errors);
        ASSERT_EQ(errors.size(), c.faults) << c.depth;
        int levels = 1;
        // Each element has at most one child, so following the first one counts the levels.
        while (!built->Children().empty()) {
            built = built->Children()[0].get();
            ++levels;
        }
        if (c.faults) {
            EXPECT_NE(errors[0].find("elements nested more than 32 levels deep"), std::string::npos) << errors[0];
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // check.
            EXPECT_EQ(errors[0].rfind("deep.json: E/E/E/", 0), 0u) << "named by its path";
        }
        // With a limit of 32, depths 32, 33 and 50000 give 32, 33 and 33 levels.
        EXPECT_EQ(levels, std::min(c.depth, Layout::kMaxDepth + 1)) << "a placeholder stands for the refused element";
    }
}

// The largest float is about 3.4e38, so 1e39 and 1e300 parse as doubles but do not fit. In a pair
// one such number faults the whole field, with the same message as a list of the wrong shape; a
// single number gets a message about its range.
TEST(LayoutTest, NumbersAFloatCannotHoldAreFaultsAtTheirField) {
    test::EngineFixture f;
    Scene scene("Test", f.rt);
    std::vector<std::string> errors;
    Layout::Build(scene, nullptr, nlohmann::json::parse(R"(
        {"name": "A", "rect": {"pos": [1e300, 0], "size": [10, -1e39]}, "image": {"radius": 1e39}, "scale": [1, 2]})"),
                  "a.json", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "a.json: A.rect.pos: is a list, must be two numbers [x, y]",
                          "a.json: A.rect.size: is a list, must be two numbers [x, y]",
                          "a.json: A.image.radius: is 1e+39, out of the range of a single-precision number",
                      }));
}
