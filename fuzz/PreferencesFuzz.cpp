// Fuzzes the preference store: the input is preferences.json in a fresh data directory. The store
// loads it, takes a write of each kind and is loaded again. It must never lose the player's data:
// a file it sets aside is kept byte for byte, what it writes loads, and what it wrote reads back.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/services/DataFiles.h"
#include "engine/services/Preferences.h"

namespace {
namespace fs = std::filesystem;
// Keys the seeds do not use, so that the input rarely holds them already.
const std::string kIntKey = "fuzz.written.int";
const std::string kFloatKey = "fuzz.written.float";

bool SetAsideKept(const std::string& dir, std::string_view input) {
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("preferences.json.broken", 0) == 0) return fuzz::ReadFile(e.path().string()) == input;
    }
    return true;  // nothing set aside
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked([](const std::string& folder) {
        fuzz::WriteSeed(folder, "store.json",
                        "{\n\"floats\": {\n  \"MoneyAmount\": 125.5,\n  \"MusicVolume\": 0.8\n},\n"
                        "\"ints\": {\n  \"GameContinues\": 1,\n  \"LevelIndex\": 2\n}\n}\n");
        fuzz::WriteSeed(folder, "unfit.json",
                        "{\"ints\": {\"Big\": 3000000000, \"Half\": 1.5, \"Flag\": true, \"List\": [1, 2]},"
                        " \"floats\": {\"Huge\": 1e300, \"Tiny\": 1e-50, \"None\": null}, \"extra\": {\"a\": 1}}");
        fuzz::WriteSeed(folder, "empty.json", "{\"ints\": {}, \"floats\": {}}");
        // Broken stores as the game writes them, one member a line: what is whole is kept.
        fuzz::WriteSeed(folder, "cut.json",
                        "{\n \"ints\": {\n  \"GameContinues\": 1,\n  \"LevelIndex\": 2\n },\n \"floats\": {\n"
                        "  \"MoneyAmount\": 12");
        fuzz::WriteSeed(folder, "damaged.json",
                        "{\n \"ints\": {\n  \"LevelIndex\": 2,\n  \"LevelIndex\": 3\n \"floats\": {\n"
                        "  \"Money\u0041mount\": 1e400,\n  \"x\": {\n }\n \"extra\": [1],\n}\n");
        fuzz::WriteSeed(folder, "floats.json", "{\"floats\": {\"MoneyAmount\": 100}}");
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = fuzz::ScratchFolder() + "/prefs";
    const std::string_view input = fuzz::Bytes(data, size);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fuzz::WriteFile(dir + "/preferences.json", input);

    engine::DataFiles files(dir, nullptr);
    std::string message;
    bool inMemory = false;
    {
        engine::Preferences prefs(files, nullptr);
        prefs.Load(&message);
        inMemory = prefs.InMemoryOnly();
        prefs.SetInt(kIntKey, 7);
        prefs.SetFloat(kFloatKey, 0.25f);
        fuzz::Expect(prefs.GetInt(kIntKey) == 7 && prefs.GetFloat(kFloatKey) == 0.25f,
                     "a value just written does not read back");
    }
    fuzz::Expect(SetAsideKept(dir, input), "the store set a file aside that is not the file it read");
    if (inMemory) {
        fuzz::Expect(fuzz::ReadFile(dir + "/preferences.json") == input, "a store it could not read was written over");
        return 0;
    }
    engine::Preferences again(files, nullptr);
    std::string second;
    again.Load(&second);
    fuzz::Expect(!again.InMemoryOnly(), "the store cannot read the file it wrote");
    fuzz::Expect(again.GetInt(kIntKey) == 7 && again.GetFloat(kFloatKey) == 0.25f,
                 "values written are not in the file: " + second);
    fuzz::Expect(!fs::exists(dir + "/preferences.json.broken.1"), "the store's own file was set aside: " + second);
    return 0;
}
