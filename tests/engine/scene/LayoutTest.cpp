// Interface layouts with faults: each message names the element by the names from its root and the
// component's field, and the element is still built as far as it can be.
#include <gtest/gtest.h>

#include "engine/scene/Layout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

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
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "hud.json: Hud/Bar.image.radius: is \"round\", must be a number",
                          "hud.json: Hud/Bar/[0].name: is missing",
                          "hud.json: Hud/Bar/[0].canvasGroup.alpha: is \"half\", must be a number",
                          "hud.json: Hud/Bar/Fill.rect.size: is a list, must be two numbers [x, y]",
                          "hud.json: Hud/Bar/Fill.image.fillMethod: \"Diagonal\" is not None, Horizontal, Vertical or Radial",
                      }));
    ASSERT_EQ(root.Children().size(), 1u);
    const GameObject& bar = *root.Children()[0];
    ASSERT_NE(bar.GetComponent<Image>(), nullptr);
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->color.a, 128 / 255.0f) << "the fields without faults are read";
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->cornerRadius, 0) << "a faulty field keeps its default";
    ASSERT_EQ(bar.Children().size(), 2u);
    EXPECT_EQ(bar.Children()[0]->Name(), "Element");
    EXPECT_FLOAT_EQ(bar.Children()[0]->GetComponent<CanvasGroup>()->alpha, 1);
}
