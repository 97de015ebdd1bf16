// The saved game in the browser. The data folder lives in the toolchain's memory file system; the
// page's saves script (web/saves.js) fills it from the browser's storage before the game starts,
// and this hook copies it back after every write or delete of a file, before the game goes on.
//
// localStorage is the store because it is synchronous: when a write returns, the browser holds
// it, so a tab closed right after a checkpoint keeps the checkpoint. The toolchain's IndexedDB file
// system syncs asynchronously, and a tab closed during its sync loses the save.
#pragma once

namespace engine {
class DataFiles;
}

namespace platform {

class WebSaves {
public:
    // Mirrors the folder now and after every later write of `files`.
    static void Attach(engine::DataFiles& files);
    // Copies the folder to the browser's storage; false (the page says why) when it refused.
    static bool Store(const engine::DataFiles& files);
};

}  // namespace platform
