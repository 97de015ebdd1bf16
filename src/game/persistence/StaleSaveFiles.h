// The save files' temporary copies left by a write that was killed: a save is written to
// "<file>.tmp" and renamed over the file, and the rename is the commit, so a temporary file found
// at start-up never holds the only copy of anything. Removing them at start keeps the data folder
// to the files the game owns (the preference store removes its own the same way).
#pragma once

namespace engine {
class DataFiles;
}

namespace game {

// Removes the temporary file of each save file (army, dice store, upgrades) if there is one.
void RemoveStaleSaveFiles(engine::DataFiles& files);

}  // namespace game
