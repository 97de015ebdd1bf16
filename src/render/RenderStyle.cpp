// Reading the renderer's look (see RenderStyle.h).
#include "render/RenderStyle.h"

#include "engine/scene/Layout.h"

namespace render {

bool RenderStyle::Read(const nlohmann::json& j, const std::string& where, std::vector<std::string>& errors) {
    size_t before = errors.size();
    if (!j.is_object()) {
        errors.push_back(where + ": must be an object of look values");
        return false;
    }
    auto fault = [&](const char* key, const char* what) { errors.push_back(where + ": " + key + ": " + what); };
    auto num = [&](const char* key, float& into) {
        if (!j.contains(key)) return;
        if (j[key].is_number()) into = j[key].get<float>();
        else fault(key, "must be a number");
    };
    auto color = [&](const char* key, engine::Color& into) {
        if (!j.contains(key)) return;
        if (!j[key].is_string() || !engine::Layout::ParseColor(j[key].get<std::string>(), into))
            fault(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    };
    auto numbers = [&](const char* key, float* into, size_t n) {
        if (!j.contains(key)) return;
        const auto& v = j[key];
        bool ok = v.is_array() && v.size() == n;
        for (size_t i = 0; ok && i < n; ++i) ok = v[i].is_number();
        if (!ok) return fault(key, n == 3 ? "must be three numbers [x, y, z]" : "must be two numbers [x, y]");
        for (size_t i = 0; i < n; ++i) into[i] = v[i].get<float>();
    };
    numbers("lightDirection", &lightDirection.x, 3);
    num("ambient", ambient);
    num("diffuse", diffuse);
    color("skyTop", skyTop);
    color("skyHorizon", skyHorizon);
    num("fogStart", fogStart);
    num("fogEnd", fogEnd);
    numbers("shadowOffset", &shadowOffset.x, 2);
    num("shadowBlur", shadowBlur);
    color("shadowColor", shadowColor);
    num("perspectiveDistance", perspectiveDistance);
    num("pressedShade", pressedShade);
    color("disabledTint", disabledTint);
    float sides = static_cast<float>(particleSides);
    num("particleSides", sides);
    if (sides < 3 || sides > 16) fault("particleSides", "must be from 3 to 16");
    else particleSides = static_cast<int>(sides);
    if (fogEnd <= fogStart) fault("fogEnd", "must be beyond fogStart");
    return errors.size() == before;
}

}  // namespace render
