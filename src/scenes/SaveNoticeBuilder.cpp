// Building the save-failure notice (see SaveNoticeBuilder.h).
#include "scenes/SaveNoticeBuilder.h"

#include "engine/data/JsonNode.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Canvas.h"
#include "game/persistence/SaveFailureNotice.h"
#include "scenes/SceneAssets.h"

namespace scenes {
namespace {
// Paths in this group are looked up from the root element, so they leave out the root's own name.
constexpr const char* kSaveNoticeFile = "scenes/SaveNotice.json";
constexpr const char* kPanel = "Panel";
constexpr const char* kCannotSave = "Panel/CannotSave";
constexpr const char* kCannotRead = "Panel/CannotRead";
}  // namespace

void BuildSaveNotice(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    // The full path goes into every fault raised here, while the document is fetched by its
    // relative name.
    const std::string where = assets.DocumentPath(kSaveNoticeFile);
    std::string error;
    const nlohmann::json* document = assets.Document(kSaveNoticeFile, error);
    if (!document) {
        errors.push_back(error);
        return;
    }
    const nlohmann::json* elements = engine::Layout::Elements(*document, where, errors);
    if (!elements) return;
    // Just the front element is built below, so a second entry would be dropped silently and an
    // empty list would have no front to build.
    if (elements->size() != 1) {
        errors.push_back(where + ": elements: has " + std::to_string(elements->size()) +
                         " entries, must have one (the notice's canvas)");
        return;
    }
    float showSeconds = 6;
    int sortingOrder = 100;
    engine::DataFaults faults;
    engine::JsonNode::Root(*document, where, faults).Object(showSeconds, [&](engine::JsonNode::Fields& f, float& seconds) {
        // Names the list without reading it; its contents have been taken by Layout::Elements
        // above and are built further down.
        f.Optional("elements");
        f.Optional("showSeconds").Float(seconds, engine::NumberLimits::Between(0.5, 60));
        f.Optional("sortingOrder").Int(sortingOrder);
    });
    // Faults in these settings do not end the build, so missing parts are reported in the same
    // run; a setting that is left out keeps its starting value, 6 or 100.
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());

    engine::GameObject& root = engine::Layout::Build(scene, nullptr, elements->front(), where, errors);
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& notice = root.AddComponent<game::SaveFailureNotice>();
    notice.showSeconds = showSeconds;
    notice.panel = root.Find(kPanel);
    notice.cannotSaveText = root.Find(kCannotSave);
    notice.cannotReadText = root.Find(kCannotRead);
    // A part that is not found has left its pointer in the notice null; the fault gives the root's
    // name too, as in "SaveNotice/Panel/CannotRead".
    for (const char* part : {kPanel, kCannotSave, kCannotRead})
        if (!root.Find(part)) errors.push_back(where + ": " + root.Name() + "/" + part + ": is missing");
}

}  // namespace scenes
