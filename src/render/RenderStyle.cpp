// Reading the renderer's look (see RenderStyle.h), through the engine's JSON node.
#include "render/RenderStyle.h"

#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"

namespace render {

// Fills a style from a JSON object, field by field, over the values it already holds, so an absent
// field keeps its default. Faults gather in a local list under the name of their source and are
// handed to the caller at the end. Checks that compare or judge values come after the reads.
bool RenderStyle::Read(const nlohmann::json& j, const std::string& where, std::vector<std::string>& errors) {
    engine::DataFaults faults;
    engine::JsonNode::Root(j, where, faults).Object(*this, [](engine::JsonNode::Fields& f, RenderStyle& s) {
        f.AllowUnknown();
        using engine::NumberLimits;
        engine::OptionalVec3(f, "lightDirection", s.lightDirection);
        f.Optional("ambient").Float(s.ambient);
        f.Optional("diffuse").Float(s.diffuse);
        engine::OptionalColor(f, "skyTop", s.skyTop);
        engine::OptionalColor(f, "skyHorizon", s.skyHorizon);
        f.Optional("fogStart").Float(s.fogStart);
        f.Optional("fogEnd").Float(s.fogEnd);
        engine::OptionalColor(f, "groundShadowColor", s.groundShadowColor);
        f.Optional("groundShadowSoftness").Float(s.groundShadowSoftness, NumberLimits::Between(0.05, 1));
        f.Optional("groundShadowFadeHeight").Float(s.groundShadowFadeHeight, NumberLimits::Above(0));
        engine::OptionalVec2(f, "shadowOffset", s.shadowOffset);
        f.Optional("shadowBlur").Float(s.shadowBlur);
        engine::OptionalColor(f, "shadowColor", s.shadowColor);
        f.Optional("perspectiveDistance").Float(s.perspectiveDistance);
        f.Optional("pressedShade").Float(s.pressedShade);
        engine::OptionalColor(f, "disabledTint", s.disabledTint);
        f.Optional("particleSides").Int(s.particleSides, NumberLimits::Between(3, 16));
        // Runs after both reads, so it judges the values in effect, defaults included: a file
        // giving only a fogStart of 150 is faulted against the default fogEnd of 140.
        if (s.fogEnd <= s.fogStart) f.Optional("fogEnd").Fault("must be beyond fogStart");
        if (s.lightDirection.y >= 0)
            f.Optional("lightDirection").Fault("must point down (its y below 0): the sun shines from above");
    });
    // Appended, so messages already in errors stay; the result speaks only of this read's faults.
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    return faults.Empty();
}

}  // namespace render
