// The units' and projectiles' own sounds, played only while sound effects are on in the battle's
// options (all on when the scene has no options).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace game {

class GameManager;

namespace soundfx {

bool IsOn(const GameManager* hub);
// Plays `source` if it is there and sound effects are on.
void Play(const engine::Handle<engine::AudioSource>& source, const GameManager* hub);

}  // namespace soundfx
}  // namespace game
