// The save file and working list shared by the game's savers.
#include "game/persistence/LineSaver.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace game {

void LineSaver::InitPath() { saveFilePath = runtime().files().PersistentDataPath() + fileName_; }

// A linear search by exact text; the order of first insertion is kept.
void LineSaver::AddLine(std::string line) {
    if (std::find(savedLines.begin(), savedLines.end(), line) == savedLines.end()) savedLines.push_back(std::move(line));
}

bool LineSaver::WriteLines(AfterSave after) {
    // Lets a save work even if the path was never set before.
    InitPath();
    auto& files = runtime().files();
    bool saved = files.ReplaceAllLines(saveFilePath, savedLines);
    // Runs before the result is looked at, so a failed save clears the list too.
    if (after == AfterSave::ClearList) savedLines.clear();
    if (saved) return true;
    engine::Trace::Fields f;
    // "/ArmyData.json" is reported as "ArmyData.json"; a name without a slash stays whole, since
    // npos + 1 wraps to 0.
    f["file"] = fileName_.substr(fileName_.rfind('/') + 1);
    f["error"] = files.LastError();
    runtime().trace().Emit("save_write_failed", f);
    return false;
}

std::optional<std::vector<std::string>> LineSaver::ReadLines() const {
    return runtime().files().ReadAllLines(saveFilePath);
}

void LineSaver::DeleteFile() { runtime().files().Delete(saveFilePath); }

}  // namespace game
