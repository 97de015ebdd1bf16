// The conquest key family of the shared preference keys.
#include "game/persistence/Global.h"

namespace game {

std::string Global::ConquerKey(int position) { return ConquerKeyPrefix + std::to_string(position); }

}  // namespace game
