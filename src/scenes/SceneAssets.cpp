/*
 * Reads the JSON that the scenes are built from out of one assets folder and keeps it in memory.
 * Load has to run first, because it sets the folder that later paths are joined to. Documents are
 * then read when first asked for, and LoadConfig passes this object on to the template checks,
 * which can read through it.
 */
#include "scenes/SceneAssets.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Layout.h"
#include "game/config/GameConfigLoader.h"
#include "scenes/ConfigTemplates.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

std::string SceneAssets::LayoutPath(const std::string& scene) const {
    return assetsDir_ + "/scenes/" + scene + ".json";
}

bool SceneAssets::Load(const std::string& assetsDir, std::vector<std::string>& errors) {
    assetsDir_ = assetsDir;
    // The list may already hold faults from earlier steps, so success means that none were added
    // here, not that it is empty.
    size_t before = errors.size();
    for (const char* scene : SceneNames()) {
        nlohmann::json j;
        std::string error;
        if (!engine::Layout::LoadFile(LayoutPath(scene), j, error)) {
            errors.push_back(error);
            continue;
        }
        // A layout that builds nothing (7, [] or {}) is a fault, not an empty scene.
        if (!engine::Layout::Elements(j, LayoutPath(scene), errors)) continue;
        layouts_[scene] = std::move(j);
    }
    return errors.size() == before;
}

const nlohmann::json* SceneAssets::Document(const std::string& relativePath, std::string& error) const {
    // A file that failed to load is not remembered, so the next request tries it again.
    if (auto it = documents_.find(relativePath); it != documents_.end()) return &it->second;
    nlohmann::json j;
    if (!engine::Layout::LoadFile(DocumentPath(relativePath), j, error)) return nullptr;
    // Map entries do not move when others are added, so pointers handed out earlier stay valid.
    return &(documents_[relativePath] = std::move(j));
}

bool SceneAssets::LoadConfig(std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const auto options = ConfigOptions(*this, errors);
    auto loaded = game::LoadGameConfig(assetsDir_ + "/config", options);
    errors.insert(errors.end(), loaded.faults.begin(), loaded.faults.end());
    if (loaded.Ok()) CheckConfigTemplates(*loaded.config, assetsDir_ + "/config", *this, errors);
    if (!loaded.Ok() || errors.size() != before) return false;
    // Reached only without faults, so a failed load leaves the previous configuration in use.
    ownConfig_ = std::make_shared<const game::GameConfig>(std::move(*loaded.config));
    config_ = ownConfig_.get();
    return true;
}

const nlohmann::json& SceneAssets::SceneLayout(const std::string& scene) const {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = layouts_.find(scene);
    return it == layouts_.end() ? empty : it->second;
}

}  // namespace scenes
