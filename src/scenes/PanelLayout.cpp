/*
 * Builds a layout file's elements under the canvas and later finds them there by path, adding a
 * fault when one is missing.
 */
#include "scenes/PanelLayout.h"

#include "engine/scene/Layout.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

PanelLayout::PanelLayout(engine::Scene& scene, const SceneAssets& assets, const char* file,
                         std::vector<std::string>& errors)
    : where_(assets.DocumentPath(file)), errors_(errors) {
    canvas_ = Require(scene, assets, "Canvas", errors);
    std::string error;
    document_ = assets.Document(file, error);
    if (!document_) errors.push_back(error);
    // Tested after both lookups, so a missing canvas and a missing file are reported in one run.
    if (!canvas_ || !document_) return;
    const nlohmann::json* elements = engine::Layout::Elements(*document_, where_, errors);
    if (!elements) return;
    for (const auto& e : *elements) engine::Layout::Build(scene, canvas_, e, where_, errors);
    // Set even if single elements had faults, so a caller's own lookups can still fail.
    built_ = true;
}

engine::GameObject* PanelLayout::Object(const std::string& path) {
    engine::GameObject* o = canvas_ ? canvas_->Find(path) : nullptr;
    if (!o) errors_.push_back(where_ + ": " + path + ": is missing");
    return o;
}

}  // namespace scenes
