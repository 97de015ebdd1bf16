// Building interface layouts from their JSON (see Layout.h), read through the engine's JSON node.
#include "engine/scene/Layout.h"

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/data/JsonNode.h"
#include "engine/data/JsonText.h"
#include "engine/data/ShapeFields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
using Fields = JsonNode::Fields;

// An optional field naming one of `names`; the index of the name in `index`.
void OneOf(Fields& f, std::string_view name, std::initializer_list<std::string_view> names, int& index) {
    const JsonNode n = f.Optional(name);
    std::string given;
    // An absent field, or one that is not text, leaves `index` as the caller set it, which is how
    // defaults survive.
    if (!n.IsPresent() || !n.Text(given)) return;
    std::string list;
    int i = 0;
    for (std::string_view option : names) {
        if (option == given) {
            // Callers cast this position straight to an enum, so the order of `names` must match
            // the order of the enum's values.
            index = i;
            return;
        }
        // Joins the options for the message: three names read "Left, Center or Right", the last
        // one joined by " or ".
        list += (i == 0 ? "" : i + 1 == static_cast<int>(names.size()) ? " or " : ", ") + std::string(option);
        ++i;
    }
    n.Fault("\"" + given + "\" is not " + list);
}

// The fields of an element other than its name and children. Layouts never refused fields they
// do not know, and a component left out keeps its own defaults.
void Apply(Fields& f, GameObject& o) {
    f.AllowUnknown();
    bool active = true;
    f.Optional("active").Bool(active);
    o.SetActive(active);
    // EnsureRect is an argument, so it runs even when the layout gives no "rect".
    f.Optional("rect").Object(o.transform().EnsureRect(), [](Fields& rf, RectTransform& rect) {
        rf.AllowUnknown();
        OptionalVec2(rf, "anchorMin", rect.anchorMin);
        OptionalVec2(rf, "anchorMax", rect.anchorMax);
        // "anchor" is shorthand for both corners and wins over anchorMin and anchorMax: [0.5, 1]
        // sets each to (0.5, 1). The presence test matters, as otherwise an element without it
        // would have its anchorMax overwritten by its anchorMin.
        if (rf.Optional("anchor").IsPresent()) {
            OptionalVec2(rf, "anchor", rect.anchorMin);
            rect.anchorMax = rect.anchorMin;
        }
        OptionalVec2(rf, "pivot", rect.pivot);
        OptionalVec2(rf, "pos", rect.anchoredPosition);
        OptionalVec2(rf, "size", rect.sizeDelta);
    });
    // A turn in degrees: about the screen's normal, or [x, y, z].
    if (const JsonNode turn = f.Optional("rotation"); turn.IsPresent()) {
        Vec3 euler{};
        // A plain number turns about z only, so 30 becomes (0, 0, 30); anything else is read as a
        // list of three.
        if (turn.Value()->is_number()) turn.Float(euler.z);
        else OptionalVec3(f, "rotation", euler);
        o.transform().SetLocalEulerAngles(euler);
    }
    // The layout scales x and y only, and z is set to 1. Without the field the object's scale is
    // not touched.
    if (f.Optional("scale").IsPresent()) {
        Vec2 s{1, 1};
        OptionalVec2(f, "scale", s);
        o.transform().SetLocalScale({s.x, s.y, 1});
    }
    if (const JsonNode image = f.Optional("image"); image.IsPresent())
        image.Object(o.AddComponent<Image>(), [](Fields& i, Image& img) {
            i.AllowUnknown();
            OptionalColor(i, "color", img.color);
            i.Optional("sprite").Text(img.sprite);
            i.Optional("radius").Float(img.cornerRadius);
            i.Optional("border").Float(img.borderWidth);
            OptionalColor(i, "borderColor", img.borderColor);
            i.Optional("shadow").Bool(img.shadow);
            i.Optional("fill").Float(img.fillAmount);
            i.Optional("raycast").Bool(img.raycastTarget);
            // Starts from the component's current value, so a missing or unknown name writes back
            // what was there.
            int fill = static_cast<int>(img.fillMethod);
            OneOf(i, "fillMethod", {"None", "Horizontal", "Vertical", "Radial"}, fill);
            img.fillMethod = static_cast<Image::FillMethod>(fill);
        });
    if (const JsonNode text = f.Optional("text"); text.IsPresent())
        text.Object(o.AddComponent<Text>(), [](Fields& tf, Text& t) {
            tf.AllowUnknown();
            tf.Optional("text").Text(t.text);
            tf.Optional("size").Float(t.fontSize);
            OptionalColor(tf, "color", t.color);
            tf.Optional("bold").Bool(t.bold);
            int align = static_cast<int>(t.align);
            // The names stand in the order of Text::Align's values, because the index is cast to
            // it.
            OneOf(tf, "align", {"Left", "Center", "Right"}, align);
            t.align = static_cast<Text::Align>(align);
        });
    if (const JsonNode slider = f.Optional("slider"); slider.IsPresent())
        slider.Object(o.AddComponent<Slider>(), [](Fields& sf, Slider& s) {
            sf.AllowUnknown();
            sf.Optional("min").Float(s.minValue);
            sf.Optional("max").Float(s.maxValue);
            // The default is taken after "min" has been read, so a slider with min 10 and no value
            // starts at 10. SetValue comes once both ends of the range are in place.
            float value = s.minValue;
            sf.Optional("value").Float(value);
            s.SetValue(value);
            OptionalColor(sf, "fill", s.fillColor);
            OptionalColor(sf, "background", s.backgroundColor);
        });
    // Any value makes a button or a canvas group; an object may say more.
    if (const JsonNode button = f.Optional("button"); button.IsPresent()) {
        auto& b = o.AddComponent<Button>();
        // Only an object has fields to read; a value such as true adds the button with its
        // defaults.
        if (button.Value()->is_object())
            button.Object(b, [](Fields& bf, Button& b) {
                bf.AllowUnknown();
                bf.Optional("interactable").Bool(b.interactable);
            });
    }
    if (const JsonNode group = f.Optional("canvasGroup"); group.IsPresent()) {
        auto& g = o.AddComponent<CanvasGroup>();
        // As with the button, a plain value adds the group and leaves its alpha at the default.
        if (group.Value()->is_object())
            group.Object(g, [](Fields& gf, CanvasGroup& g) {
                gf.AllowUnknown();
                gf.Optional("alpha").Float(g.alpha);
            });
    }
}

// An element is named in messages by the path of names from its root ("Hud/Bar/Fill"; "[2]" for
// a child without a name).
GameObject& BuildNode(Scene& scene, GameObject* parent, const JsonNode& node, int depth) {
    // Depth counts from 1 at the root, so kMaxDepth levels are built and the next is refused.
    // Returning a bare element without reading its children is what ends the recursion.
    if (depth > Layout::kMaxDepth) {
        node.Fault("elements nested more than " + std::to_string(Layout::kMaxDepth) + " levels deep");
        return scene.CreateObject("Element", parent);
    }
    // A node of the wrong kind is reported and replaced by an empty element, so the caller still
    // gets an object and the siblings are still built.
    if (!node.Value()->is_object()) {
        node.Expect(false, "an object");
        return scene.CreateObject("Element", parent);
    }
    // Filled in by the callback and dereferenced at the end, which relies on the object check
    // above having let only objects through.
    GameObject* built = nullptr;
    node.Object(built, [&](Fields& f, GameObject*& built) {
        std::string name;
        // A missing or empty name still yields an element, under the stock name.
        if (!f["name"].Text(name, JsonNode::TextRule::NonEmpty)) name = "Element";
        GameObject& o = scene.CreateObject(name, parent);
        built = &o;
        // The element's own fields are applied before its children are created under it.
        Apply(f, o);
        const JsonNode children = f.Optional("children");
        // No children is normal and silent; a value that is not a list is reported, and the
        // element stays without children.
        if (!children.IsPresent() || !children.Expect(children.Value()->is_array(), "a list")) return;
        for (std::size_t i = 0; i < children.Value()->size(); ++i) {
            const nlohmann::json& c = (*children.Value())[i];
            // Used only for the path in messages; the object's name is read again in the child's
            // own call. The contains test must come first, since indexing a const JSON object with
            // a missing key is undefined.
            const std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                              ? c["name"].get<std::string>()
                                              : "[" + std::to_string(i) + "]";
            BuildNode(scene, &o, children.Element(i).WithPath(node.Path() + "/" + childName), depth + 1);
        }
    });
    return *built;
}
}  // namespace

// Returns an object even for faulty input, so the only sign of trouble is that `errors` has grown.
// Messages are appended and earlier ones kept, which lets one list serve several layouts. Whatever
// was built stays in the scene.
GameObject& Layout::Build(Scene& scene, GameObject* parent, const nlohmann::json& j, const std::string& where,
                          std::vector<std::string>& errors) {
    DataFaults faults;
    // A root without a text name appears as "(root)" in messages, although the object itself is
    // called "Element".
    const std::string rootName =
        j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "(root)";
    GameObject& built = BuildNode(scene, parent, JsonNode::Root(j, where, faults).WithPath(rootName), 1);
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    return built;
}

// On failure `out` is untouched and only the first fault is passed on; on success `error` is left
// as it was, so callers must go by the return value.
bool Layout::LoadFile(const std::string& path, nlohmann::json& out, std::string& error) {
    DataFaults faults;
    auto doc = ReadJsonFile<nlohmann::json>(path, faults);
    if (!doc) {
        error = faults.Messages().front();
        return false;
    }
    out = std::move(*doc);
    return true;
}

// The result points into `document` and holds only while that document lives unchanged. It is
// null, with a message appended to `errors`, when the document is not an object or its "elements"
// is missing, not a list, or empty.
const nlohmann::json* Layout::Elements(const nlohmann::json& document, const std::string& where,
                                       std::vector<std::string>& errors) {
    DataFaults faults;
    const JsonNode root = JsonNode::Root(document, where, faults);
    const nlohmann::json* list = nullptr;
    if (root.Expect(document.is_object(), "an object with an \"elements\" list")) {
        const JsonNode elements = root.Member("elements");
        // Presence is tested before Value() is dereferenced, so a missing list gets the same
        // message as one of the wrong kind.
        if (elements.Expect(elements.IsPresent() && elements.Value()->is_array(), "a list of elements")) {
            if (elements.Value()->empty()) elements.Fault("is empty, must hold the layout's elements");
            else list = elements.Value();
        }
    }
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    return list;
}

bool Layout::ParseColor(const std::string& s, Color& out) { return ParseHexColor(s, out); }

}  // namespace engine
