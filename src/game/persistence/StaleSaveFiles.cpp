// Removing the temporary files of killed save writes (see StaleSaveFiles.h).
#include "game/persistence/StaleSaveFiles.h"

#include <string>

#include "engine/services/DataFiles.h"
#include "game/persistence/ArmySaver.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/persistence/UpgradeSaver.h"

namespace game {

void RemoveStaleSaveFiles(engine::DataFiles& files) {
    for (const char* name : {ArmySaver::SaveFileName, DiceStoreSaver::SaveFileName, UpgradeSaver::SaveFileName}) {
        const std::string temporary = files.PersistentDataPath() + name + ".tmp";
        if (files.Exists(temporary)) files.Delete(temporary);
    }
}

}  // namespace game
