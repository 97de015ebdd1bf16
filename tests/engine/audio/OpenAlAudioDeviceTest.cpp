// The OpenAL device (windowed and web builds only), on OpenAL's silent output so that it runs on
// machines without a sound card: sources share a fixed set of voices, a looping sound keeps its
// voice, the oldest sound that does not loop gives its voice up, and a mute silences without
// stopping; the device's pause holds the sounds playing and lets them go on.
#ifdef KR_WITH_OPENAL
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/openal/OpenAlAudioDevice.h"

namespace {
std::unique_ptr<platform::OpenAlAudioDevice> OpenSilent() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    auto device = platform::OpenAlAudioDevice::Open(nullptr, &error);
    EXPECT_TRUE(device) << error;
    if (device) device->AddClip(engine::AudioClip::Silence("Long", 30));
    return device;
}
}  // namespace

TEST(OpenAlAudioDeviceTest, MoreSourcesThanVoicesLoopsKeepTheirsAndTheOldestShortSoundGivesWay) {
    auto device = OpenSilent();
    if (!device) return;
    const int voices = platform::OpenAlAudioDevice::kMaxVoices;
    std::vector<engine::AudioSourceId> loops, shots;
    for (int i = 0; i < voices - 2; ++i) loops.push_back(device->AddSource({"Long", "", "", 1, 1, true, false}));
    for (int i = 0; i < 3; ++i) shots.push_back(device->AddSource({"Long", "", "", 1, 1, false, false}));
    for (auto id : loops) device->Play(id);
    for (auto id : shots) device->Play(id);
    for (auto id : loops) EXPECT_TRUE(device->IsPlaying(id));
    EXPECT_FALSE(device->IsPlaying(shots[0])) << "the oldest short sound gave its voice to the third";
    EXPECT_TRUE(device->IsPlaying(shots[1]));
    EXPECT_TRUE(device->IsPlaying(shots[2]));

    device->Play(shots[1]);  // a restart keeps the voice it has
    EXPECT_TRUE(device->IsPlaying(shots[1]));
    EXPECT_TRUE(device->IsPlaying(shots[2]));
    device->Stop(shots[2]);
    EXPECT_FALSE(device->IsPlaying(shots[2]));
    device->Play(shots[0]);  // the freed voice
    EXPECT_TRUE(device->IsPlaying(shots[0]));
    EXPECT_TRUE(device->IsPlaying(shots[1]));

    device->SetMute(loops[0], true);
    EXPECT_TRUE(device->IsPlaying(loops[0])) << "muted, still playing";
    device->RemoveSource(loops[0]);
    EXPECT_FALSE(device->IsPlaying(loops[0]));
    auto unknown = device->AddSource({"NoSuchClip", "", "", 1, 1, false, false});
    device->Play(unknown);
    EXPECT_FALSE(device->IsPlaying(unknown));
}

TEST(OpenAlAudioDeviceTest, AClipPlayedBeforeItsTurnIsMadeThenAndTheCardKeepsItsSamples) {
    auto device = OpenSilent();
    if (!device) return;
    int made = 0;
    device->AddClipMaker("Tune", [&made] {
        ++made;
        return engine::AudioClip::Silence("", 2.0f);
    });
    auto id = device->AddSource({"Tune", "", "", 1, 1, false, false});
    device->Play(id);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(device->IsPlaying(id)) << "heard from its first play";
    const engine::AudioClip* clip = device->FindClip("Tune");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->samples.empty()) << "the buffer holds them; the game keeps the length";
    EXPECT_NEAR(clip->Length(), 2.0f, 1e-4);
    EXPECT_FALSE(device->MakeNextClip());
    EXPECT_EQ(made, 1);
}

TEST(OpenAlAudioDeviceTest, ThePauseHoldsWhatPlaysAndLetsThoseSameSoundsGoOnAtItsEnd) {
    auto device = OpenSilent();
    if (!device) return;
    auto music = device->AddSource({"Long", "", "", 1, 1, true, false});
    auto shout = device->AddSource({"Long", "", "", 1, 1, false, false});
    auto click = device->AddSource({"Long", "", "", 1, 1, false, false});
    auto quiet = device->AddSource({"Long", "", "", 1, 1, false, false});
    device->Play(music);
    device->Play(shout);
    device->SetPaused(true);
    EXPECT_TRUE(device->IsHeld(music));
    EXPECT_TRUE(device->IsHeld(shout));
    EXPECT_FALSE(device->IsHeld(quiet)) << "nothing to hold";
    EXPECT_TRUE(device->IsPlaying(music)) << "held, not stopped";
    device->Play(click);  // a sound of the panel over the paused game
    EXPECT_FALSE(device->IsHeld(click));
    EXPECT_TRUE(device->IsPlaying(click));
    device->Stop(shout);
    device->SetPaused(false);
    EXPECT_FALSE(device->IsHeld(music));
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_FALSE(device->IsPlaying(shout)) << "stopped while held, it stays stopped";
    EXPECT_FALSE(device->IsPlaying(quiet));
}
#endif
