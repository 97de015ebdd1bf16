// Fuzzes the configuration check (`kingsroll --check-config`): one file of the configuration
// (chosen by the input's first byte) replaced by the rest of the input. The check must report a
// broken file with faults, never crash; a configuration it accepts must build every scene.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "FuzzSupport.h"
#include "game/config/ConfigCheck.h"
#include "scenes/ConfigTemplates.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace {
std::vector<std::string> Files(const std::string& root) {
    auto files = fuzz::JsonFiles(root, "config");
    files.push_back("scenes/WorldMap.json");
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
    // The layouts and templates the check is asked about are not fuzzed here: read once.
    static scenes::SceneAssets templates;
    static std::vector<std::string> templateFaults;
    static const bool templatesRead = templates.Load(root, templateFaults);
    static const auto options = scenes::ConfigOptions(templates, templateFaults);
    fuzz::FileSwap swap(root, files, fuzz::Bytes(data, size));

    const std::string dir = root + "/config";
    const auto loaded = game::LoadGameConfig(dir, options);
    std::ostringstream out, err;
    const int code = game::ReportConfig(loaded, dir, out, err);
    fuzz::Expect((code == 0) == loaded.Ok(), "the check's exit code disagrees with its faults");
    fuzz::Expect(loaded.Ok() || !loaded.faults.empty(), "a refused configuration names no fault");
    if (!loaded.Ok() || !templatesRead || !templateFaults.empty()) return 0;
    std::vector<std::string> faults;
    scenes::CheckConfigTemplates(*loaded.config, dir, templates, faults);
    if (!faults.empty()) return 0;
    // What the check accepts the game plays: every scene is built from it (with assets read
    // afresh, as the world map's scene file may be the one changed).
    scenes::SceneAssets scenes;
    if (!scenes.Load(root, faults)) return 0;
    scenes.SetConfig(&*loaded.config);
    scenes::CheckScenes(scenes, dataDir, faults);
    return 0;
}
