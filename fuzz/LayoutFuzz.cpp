// Fuzzes the scene layouts and the templates the builders read (assets/scenes, assets/templates,
// audio/sounds.json): one file, chosen by the input's first byte, replaced by the rest of the
// input, then the start-up check of the game (layouts read, configuration checked against the
// templates, every scene built). Faults are the expected outcome; a crash is not.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace {
std::vector<std::string> Files(const std::string& root) {
    auto files = fuzz::JsonFiles(root, "scenes");
    for (auto& f : fuzz::JsonFiles(root, "templates")) files.push_back(f);
    files.push_back("audio/sounds.json");
    return files;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked([](const std::string& folder) {
        fuzz::FileSwap::WriteSeeds(folder, fuzz::ShippedAssets(), Files(fuzz::ShippedAssets()));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = fuzz::AssetsCopy();
    static const std::vector<std::string> files = Files(root);
    static const std::string dataDir = fuzz::ScratchFolder() + "/data";
    fuzz::FileSwap swap(root, files, fuzz::Bytes(data, size));

    // The game's own start-up check (app::Game::Start): layouts, the configuration against the
    // templates, then every scene built.
    scenes::SceneAssets scenes;
    std::vector<std::string> faults, configFaults;
    const bool layoutsRead = scenes.Load(root, faults);
    if (scenes.LoadConfig(configFaults) && layoutsRead) scenes::CheckScenes(scenes, dataDir, faults);
    return 0;
}
