#include "engine/scene/Layout.h"

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
using json = nlohmann::json;

struct Reader {
    const std::string& where;
    std::vector<std::string>& errors;
    std::string path;

    void Fault(const std::string& key, const std::string& what) {
        errors.push_back(where + ": " + path + (key.empty() ? "" : "." + key) + ": " + what);
    }
    float Num(const json& j, const char* key, float def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_number()) {
            Fault(key, "must be a number");
            return def;
        }
        return j[key].get<float>();
    }
    bool Bool(const json& j, const char* key, bool def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_boolean()) {
            Fault(key, "must be true or false");
            return def;
        }
        return j[key].get<bool>();
    }
    std::string Str(const json& j, const char* key, const std::string& def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) {
            Fault(key, "must be a text");
            return def;
        }
        return j[key].get<std::string>();
    }
    Vec2 Pair(const json& j, const char* key, Vec2 def) {
        if (!j.contains(key)) return def;
        const json& v = j[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fault(key, "must be two numbers [x, y]");
            return def;
        }
        return {v[0].get<float>(), v[1].get<float>()};
    }
    Color Col(const json& j, const char* key, Color def) {
        if (!j.contains(key)) return def;
        Color c;
        if (!j[key].is_string() || !Layout::ParseColor(j[key].get<std::string>(), c)) {
            Fault(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return def;
        }
        return c;
    }
};

void Apply(Reader& r, GameObject& o, const json& j) {
    o.SetActive(r.Bool(j, "active", true));
    RectTransform& rect = o.transform().EnsureRect();
    if (j.contains("rect")) {
        const json& rj = j["rect"];
        std::string base = r.path;
        r.path += ".rect";
        rect.anchorMin = r.Pair(rj, "anchorMin", rect.anchorMin);
        rect.anchorMax = r.Pair(rj, "anchorMax", rect.anchorMax);
        if (rj.contains("anchor")) rect.anchorMin = rect.anchorMax = r.Pair(rj, "anchor", rect.anchorMin);
        rect.pivot = r.Pair(rj, "pivot", rect.pivot);
        rect.anchoredPosition = r.Pair(rj, "pos", rect.anchoredPosition);
        rect.sizeDelta = r.Pair(rj, "size", rect.sizeDelta);
        r.path = base;
    }
    if (j.contains("scale")) {
        Vec2 s = r.Pair(j, "scale", {1, 1});
        o.transform().SetLocalScale({s.x, s.y, 1});
    }
    if (j.contains("image")) {
        const json& ij = j["image"];
        std::string base = r.path;
        r.path += ".image";
        auto& img = o.AddComponent<Image>();
        img.color = r.Col(ij, "color", img.color);
        img.sprite = r.Str(ij, "sprite", "");
        img.cornerRadius = r.Num(ij, "radius", 0);
        img.borderWidth = r.Num(ij, "border", 0);
        img.borderColor = r.Col(ij, "borderColor", img.borderColor);
        img.shadow = r.Bool(ij, "shadow", false);
        img.fillAmount = r.Num(ij, "fill", 1);
        img.raycastTarget = r.Bool(ij, "raycast", true);
        std::string fm = r.Str(ij, "fillMethod", "None");
        if (fm == "None") img.fillMethod = Image::FillMethod::None;
        else if (fm == "Horizontal") img.fillMethod = Image::FillMethod::Horizontal;
        else if (fm == "Vertical") img.fillMethod = Image::FillMethod::Vertical;
        else if (fm == "Radial") img.fillMethod = Image::FillMethod::Radial;
        else r.Fault("fillMethod", "\"" + fm + "\" is not None, Horizontal, Vertical or Radial");
        r.path = base;
    }
    if (j.contains("text")) {
        const json& tj = j["text"];
        std::string base = r.path;
        r.path += ".text";
        auto& t = o.AddComponent<Text>();
        t.text = r.Str(tj, "text", "");
        t.fontSize = r.Num(tj, "size", t.fontSize);
        t.color = r.Col(tj, "color", t.color);
        t.bold = r.Bool(tj, "bold", false);
        std::string a = r.Str(tj, "align", "Center");
        if (a == "Left") t.align = Text::Align::Left;
        else if (a == "Center") t.align = Text::Align::Center;
        else if (a == "Right") t.align = Text::Align::Right;
        else r.Fault("align", "\"" + a + "\" is not Left, Center or Right");
        r.path = base;
    }
    if (j.contains("slider")) {
        const json& sj = j["slider"];
        std::string base = r.path;
        r.path += ".slider";
        auto& s = o.AddComponent<Slider>();
        s.minValue = r.Num(sj, "min", 0);
        s.maxValue = r.Num(sj, "max", 1);
        s.SetValue(r.Num(sj, "value", s.minValue));
        s.fillColor = r.Col(sj, "fill", s.fillColor);
        s.backgroundColor = r.Col(sj, "background", s.backgroundColor);
        r.path = base;
    }
    if (j.contains("button")) {
        auto& b = o.AddComponent<Button>();
        if (j["button"].is_object()) b.interactable = r.Bool(j["button"], "interactable", true);
    }
    if (j.contains("canvasGroup")) {
        auto& g = o.AddComponent<CanvasGroup>();
        g.alpha = r.Num(j["canvasGroup"], "alpha", 1);
    }
}

GameObject& BuildNode(Scene& scene, GameObject* parent, const json& j, Reader& r) {
    std::string name = "Element";
    if (!j.is_object()) {
        r.Fault("", "must be an object");
    } else {
        name = r.Str(j, "name", "");
        if (name.empty()) {
            r.Fault("name", "is missing");
            name = "Element";
        }
    }
    GameObject& o = scene.CreateObject(name, parent);
    if (!j.is_object()) return o;
    Apply(r, o, j);
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            r.Fault("children", "must be a list");
        } else {
            std::string base = r.path;
            for (size_t i = 0; i < j["children"].size(); ++i) {
                const json& c = j["children"][i];
                std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                            ? c["name"].get<std::string>()
                                            : "[" + std::to_string(i) + "]";
                r.path = base + "/" + childName;
                BuildNode(scene, &o, c, r);
            }
            r.path = base;
        }
    }
    return o;
}
}  // namespace

GameObject& Layout::Build(Scene& scene, GameObject* parent, const json& j, const std::string& where,
                          std::vector<std::string>& errors) {
    Reader r{where, errors, j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                                          : "(root)"};
    return BuildNode(scene, parent, j, r);
}

bool Layout::LoadFile(const std::string& path, json& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read (missing?)";
        return false;
    }
    try {
        out = json::parse(in);
        return true;
    } catch (const json::parse_error& e) {
        error = path + ": not valid JSON (" + e.what() + ")";
        return false;
    }
}

bool Layout::ParseColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned x = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[1 + i * 2 + k];
            x <<= 4;
            if (c >= '0' && c <= '9') x |= c - '0';
            else if (c >= 'a' && c <= 'f') x |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') x |= c - 'A' + 10;
            else return false;
        }
        v[i] = x;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace engine
