// Fuzzes the input scripts (--replay): the input is the script, parsed as a replay parses it.
// A bad line is refused with its file and line; every item of a script read whole is in time order.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "FuzzSupport.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked([](const std::string& folder) {
        fuzz::WriteSeed(folder, "taps.script",
                        "# a tap, a drag and raw pointer lines\n"
                        "{\"t\":0.5,\"tap\":\"Canvas/RollButton\"}\n"
                        "{\"t\":1.0,\"drag\":{\"from\":\"Canvas/Tray/Dice\",\"to\":\"Canvas/Cards/Card#2/Slot\"}}\n"
                        "\n"
                        "{\"t\":2.0,\"pointer\":\"down\",\"x\":540,\"y\":1500}\n"
                        "{\"t\":2.1,\"pointer\":\"move\",\"x\":541.5,\"y\":1400}\n"
                        "{\"t\":2.2,\"pointer\":\"up\",\"x\":541.5,\"y\":1400}\n"
                        "{\"t\":3.0,\"tap\":\"world:Army/HorseArcher\"}\n");
        engine::PointerInput event;
        event.kind = engine::PointerInput::Kind::Down;
        event.position = {12.25f, 1919};
        fuzz::WriteSeed(folder, "recorded.script", engine::InputScript::Format(0.0125, event) + "\n");
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(fuzz::Bytes(data, size)));
    std::vector<engine::InputScript::Item> items;
    std::string error;
    if (!engine::InputScript::Parse(in, "fuzz.script", items, error)) {
        fuzz::Expect(!error.empty(), "a refused script names no fault");
        return 0;
    }
    for (std::size_t i = 1; i < items.size(); ++i)
        fuzz::Expect(items[i - 1].t <= items[i].t, "script items out of time order");
    return 0;
}
