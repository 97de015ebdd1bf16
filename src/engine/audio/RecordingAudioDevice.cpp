/*
 * Decides whether a silent source still counts as playing from its start time, clip length and
 * pitch.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>

namespace engine {

bool RecordingAudioDevice::OnIsPlaying(AudioSourceId id, const AudioSourceState& source) const {
    auto it = startedAt_.find(id);
    if (it == startedAt_.end()) return false;
    const AudioClip* clip = FindClip(source.clip);
    if (!clip || clip->FrameCount() == 0) return false;  // nothing to play
    if (source.loop) return true;
    // The floor of 0.01 keeps the divisor above zero; a 2 second clip at pitch 0.5 lasts 4
    // seconds.
    double heardFor = clip->Length() / std::max(source.pitch, 0.01f);
    return time_.time - it->second < heardFor;
}

}  // namespace engine
