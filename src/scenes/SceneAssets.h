// What the scene builders are made from: the interface layouts of assets/scenes/, read and checked
// once at start-up so that a broken layout stops the game with a message instead of a crash later.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenes {

class SceneAssets {
public:
    // Reads assets/scenes/<Scene>.json for each scene; faults are added to `errors`.
    bool Load(const std::string& assetsDir, std::vector<std::string>& errors);

    const std::string& AssetsDir() const { return assetsDir_; }
    // The layout of a scene (an empty object when it has none).
    const nlohmann::json& SceneLayout(const std::string& scene) const;
    std::string LayoutPath(const std::string& scene) const;

private:
    std::string assetsDir_;
    std::map<std::string, nlohmann::json> layouts_;
};

}  // namespace scenes
