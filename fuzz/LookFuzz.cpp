// Fuzzes the renderer's look (render/Look.json): the input is the file, read as the renderer
// reads it at start-up. A fault message is the expected outcome for a broken file.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/scene/Layout.h"
#include "render/RenderStyle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked([](const std::string& folder) {
        fuzz::WriteSeed(folder, "Look.json", fuzz::ReadFile(fuzz::ShippedAssets() + "/render/Look.json"));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "/Look.json";
    fuzz::WriteFile(path, fuzz::Bytes(data, size));
    nlohmann::json j;
    std::string why;
    std::vector<std::string> warnings;
    render::RenderStyle style;
    if (engine::Layout::LoadFile(path, j, why)) style.Read(j, path, warnings);
    return 0;
}
