// Fuzzes the sprite recipes (sprites/*.json): the input is one recipe file, read as the renderer
// reads it at start-up; a faulty part is left out with a message, never a crash.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/graphics/SpriteLibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked([](const std::string& folder) {
        for (const auto& f : fuzz::JsonFiles(fuzz::ShippedAssets(), "sprites"))
            fuzz::WriteSeed(folder, f, fuzz::ReadFile(fuzz::ShippedAssets() + "/" + f));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "/Sprites.json";
    fuzz::WriteFile(path, fuzz::Bytes(data, size));
    engine::SpriteLibrary sprites;
    std::vector<std::string> errors;
    const bool ok = sprites.LoadFile(path, errors);
    fuzz::Expect(ok == errors.empty(), "the sprite file's result disagrees with its faults");
    return 0;
}
