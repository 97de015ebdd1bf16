// The saved game mirrored in the browser's storage (see WebSaves.h).
#include "platform/web/WebSaves.h"

#include <emscripten/emscripten.h>

#include "engine/services/DataFiles.h"

#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's arguments are $0, $1...

namespace platform {

bool WebSaves::Store(const engine::DataFiles& files) {
    return EM_ASM_INT({ return Module.kingsrollSaves.store(UTF8ToString($0)) ? 1 : 0; },
                      files.PersistentDataPath().c_str()) != 0;
}

void WebSaves::Attach(engine::DataFiles& files) {
    Store(files);
    files.SetOnWrite([&files] { return Store(files); });
}

}  // namespace platform
