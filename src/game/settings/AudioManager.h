// The game's music and interface sounds, played from one table of sounds by kind. One audio
// manager lives for the whole run (later copies in reloaded scenes remove themselves), so music
// keeps playing while scenes change. Sound effects and theme songs follow the options; with no
// options manager alive, everything plays.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/settings/Sound.h"
#include "game/settings/SoundType.h"

namespace game {

class AudioManager : public engine::ComponentOf<AudioManager> {
public:
    using SoundType = game::SoundType;

    static AudioManager* Instance;

    AudioManager() = default;
    // Copies the configured table; the copy makes its own sources at its creation.
    AudioManager(const AudioManager& o);

    std::string mixerGroup;     // every sound is routed to it; configured
    std::vector<Sound> sounds;  // configured; the first entry of a kind is the one used

    void OnCreate() override;
    void OnDestroy() override;

    // A sound effect with a fresh random spread, unless sound effects are off.
    void Play_SoundFx(SoundType soundType);
    // A theme song with a fresh spread, whatever the options; muted while theme songs are off.
    void Play_ThemeSong(SoundType soundType);
    void Stop(SoundType soundType);
    // Silences the song's source; it keeps playing.
    void MuteThemeSong(SoundType soundType);
    void UnMuteThemeSong(SoundType soundType);

    // The first entry of the kind with its source; null when there is none.
    Sound* Find(SoundType soundType);

private:
    void SetRandomSpread(Sound& sound);
};

}  // namespace game
