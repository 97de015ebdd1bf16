// The conquest key family and the wave keys' reset of the shared preference keys.
#include "game/persistence/Global.h"

#include "engine/services/Preferences.h"

namespace game {

std::string Global::ConquerKey(int position) { return ConquerKeyPrefix + std::to_string(position); }

void Global::ResetWaveKeys(engine::Preferences& prefs) {
    engine::Preferences::Batch together(prefs);
    prefs.SetInt(WaveCounterKey, 0);
    prefs.SetInt(BossEliminatedKey, 0);
}

}  // namespace game
