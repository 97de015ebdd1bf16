// What the scene builders are made from: the interface layouts of assets/scenes/, read and checked
// once at start-up so that a broken layout stops the game with a message instead of a crash later.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
struct GameConfig;
}

namespace scenes {

class SceneAssets {
public:
    // Reads assets/scenes/<Scene>.json for each scene; faults are added to `errors`.
    bool Load(const std::string& assetsDir, std::vector<std::string>& errors);

    const std::string& AssetsDir() const { return assetsDir_; }
    // The layout of a scene (an empty object when it has none).
    const nlohmann::json& SceneLayout(const std::string& scene) const;
    std::string LayoutPath(const std::string& scene) const;

    // Another data file that a builder reads, by its path in the assets folder ("audio/sounds.json").
    // Read on first use and kept: the start-up check builds every scene, so every file is read then.
    // Null, with `error` naming the file, when it cannot be read.
    const nlohmann::json* Document(const std::string& relativePath, std::string& error) const;
    std::string DocumentPath(const std::string& relativePath) const { return assetsDir_ + "/" + relativePath; }

    // Loads and checks the configuration of assets/config (its templates checked against those the
    // scenes build); false with every fault in `errors`. Call after Load.
    bool LoadConfig(std::vector<std::string>& errors);
    // The checked configuration the battle is built from (null until it is loaded).
    void SetConfig(const game::GameConfig* config) { config_ = config; }
    const game::GameConfig* Config() const { return config_; }

private:
    const game::GameConfig* config_ = nullptr;
    std::shared_ptr<const game::GameConfig> ownConfig_;
    std::string assetsDir_;
    std::map<std::string, nlohmann::json> layouts_;
    mutable std::map<std::string, nlohmann::json> documents_;
};

}  // namespace scenes
