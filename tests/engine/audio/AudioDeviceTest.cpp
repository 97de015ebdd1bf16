// The recording audio device and the audio source component: what the trace shows of each play,
// stop and mute, and when a source counts as playing.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct AudioFixture : test::EngineFixture {
    AudioSource* source = nullptr;
    GameObject* object = nullptr;
    void Build(bool loop) {
        rt.audio().AddClip(AudioClip::Silence("Beep", 0.5f));
        Load([&](Scene& scene) {
            object = &scene.CreateObject("Speaker");
            source = &object->AddComponent<AudioSource>();
            source->SetClip("Beep");
            // The label is what the trace reports under "sound"; the clip name is traced
            // separately.
            source->SetLabel("DICE");
            source->SetLoop(loop);
            source->SetVolume(0.8f);
            source->SetPitch(2.0f);
        });
    }
};
}  // namespace

TEST(AudioDeviceTest, APlayIsTracedWithItsSettingsAndEndsWhenItsClipRunsOutAtItsPitch) {
    AudioFixture f;
    f.Build(false);
    EXPECT_EQ(f.rt.audio().SourceCount(), 0u) << "a source is made when first needed";
    f.source->Play();
    auto plays = f.rt.trace().Events("sound");
    // An assertion rather than an expectation, because the lines below index plays[0].
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["sound"], "DICE");
    EXPECT_EQ(plays[0]["clip"], "Beep");
    // The volume was set as the float 0.8f, which widens to about 0.80000001 and would fail this
    // comparison. The trace has to give the plain decimal 0.8.
    EXPECT_DOUBLE_EQ(plays[0]["volume"].get<double>(), 0.8);
    EXPECT_DOUBLE_EQ(plays[0]["pitch"].get<double>(), 2.0);
    EXPECT_EQ(plays[0]["muted"], false);
    EXPECT_TRUE(f.source->IsPlaying());
    f.Seconds(0.2);
    EXPECT_TRUE(f.source->IsPlaying());
    // 0.3 s have now passed, just beyond the 0.25 s the clip lasts.
    f.Seconds(0.1);
    EXPECT_FALSE(f.source->IsPlaying()) << "0.5 s of clip at pitch 2 lasts 0.25 s";
    f.source->Stop();
    EXPECT_TRUE(f.rt.trace().Events("sound_stopped").empty()) << "stopping a finished sound is no event";
}

TEST(AudioDeviceTest, AMutedLoopGoesOnPlayingUntilStoppedOrItsObjectGoes) {
    AudioFixture f;
    f.Build(true);
    f.source->Play();
    f.source->SetMute(true);
    // Three seconds are twelve passes of the clip, so only looping can keep it playing.
    f.Seconds(3);
    EXPECT_TRUE(f.source->IsPlaying());
    auto mutes = f.rt.trace().Events("sound_muted");
    ASSERT_EQ(mutes.size(), 1u);
    EXPECT_EQ(mutes[0]["muted"], true);
    // The first source made gets id 1. The pointer shows the live state: the same one is read
    // again after the unmute and gives the new result.
    const AudioSourceState* state = f.rt.audio().Source(1);
    ASSERT_NE(state, nullptr);
    // Muting changes the heard volume only; the source's own 0.8 is kept and comes back below.
    EXPECT_EQ(f.rt.audio().HeardVolume(*state), 0.0f);
    f.source->SetMute(false);
    EXPECT_FLOAT_EQ(f.rt.audio().HeardVolume(*state), 0.8f);

    f.object->SetActive(false);
    EXPECT_FALSE(f.source->IsPlaying()) << "a deactivated object's source stops";
    EXPECT_EQ(f.rt.trace().Events("sound_stopped").size(), 1u);
    f.object->SetActive(true);
    // Started again so that the object is destroyed while its sound is playing.
    f.source->Play();
    f.rt.Destroy(*f.object);
    f.Frames(1);
    EXPECT_EQ(f.rt.audio().SourceCount(), 0u) << "a destroyed object gives its source back";
}

TEST(AudioDeviceTest, CopiesOfASourceKeepTheSettingsAndPlayOnTheirOwn) {
    AudioFixture f;
    f.Build(true);
    // Copied before the first play, so the settings must come from the component itself.
    GameObject& copy = f.rt.Instantiate(*f.object);
    AudioSource* other = copy.GetComponent<AudioSource>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->clip(), "Beep");
    EXPECT_EQ(other->volume(), 0.8f);
    f.source->Play();
    EXPECT_TRUE(f.source->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    other->Play();
    // Stopping one must leave the other alone. The stopped source still counts on the device,
    // hence two sources below.
    f.source->Stop();
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_EQ(f.rt.audio().SourceCount(), 2u);
}

TEST(AudioDeviceTest, OutputGroupsScaleWhatIsHeardAndAnUnknownClipPlaysNothing) {
    test::EngineFixture f;
    AudioDevice& d = f.rt.audio();
    // The fields begin with clip, label, output group and volume. The sixth is the loop flag, set
    // here so that the sound could not simply have run out.
    AudioSourceId a = d.AddSource({"Missing", "X", "Music", 0.5f, 1.0f, true, false});
    d.SetGroupVolume("Music", 0.5f);
    // The source's 0.5 times the group's 0.5 gives 0.25, worked out before anything has played and
    // although the clip is unknown.
    EXPECT_FLOAT_EQ(d.HeardVolume(*d.Source(a)), 0.25f);
    d.Play(a);
    EXPECT_EQ(f.rt.trace().Events("sound").size(), 1u) << "the ask is traced";
    EXPECT_FALSE(d.IsPlaying(a));
    d.RemoveSource(a);
    EXPECT_FALSE(d.HasSource(a));
    d.Play(a);  // a removed source: nothing
    EXPECT_EQ(f.rt.trace().Events("sound").size(), 1u);
}

TEST(AudioDeviceTest, WaitingClipsAreMadeOnceInTheirTurnOrWhenFirstPlayed) {
    test::EngineFixture f;
    AudioDevice& d = f.rt.audio();
    std::vector<std::string> made;
    // Returns a maker that notes its name each time it runs. The name is captured by value because
    // the parameter is gone by then, while made is shared by reference. The clip is left unnamed,
    // so the device must name it after its entry.
    auto maker = [&made](std::string name, float seconds) {
        return [&made, name, seconds] {
            made.push_back(name);
            return AudioClip::Silence("", seconds);
        };
    };
    for (const char* name : {"Theme", "Beep", "Boom"}) d.AddClipMaker(name, maker(name, 0.5f));
    EXPECT_TRUE(made.empty()) << "nothing is made before it is needed";
    EXPECT_TRUE(d.HasClip("Boom"));
    // Waiting clips are listed too, in alphabetical order and not in the order given.
    EXPECT_EQ(d.ClipNames(), (std::vector<std::string>{"Beep", "Boom", "Theme"}));

    AudioSourceId boom = d.AddSource({"Boom", "EXPLOSION", "Sound", 1.0f, 1.0f, false, false});
    d.Play(boom);
    EXPECT_TRUE(d.IsPlaying(boom)) << "a clip played before its turn is made then, and heard";
    EXPECT_EQ(made, (std::vector<std::string>{"Boom"}));
    // Boom has been made already, so the turns go to Theme and then Beep.
    EXPECT_TRUE(d.MakeNextClip());
    EXPECT_TRUE(d.MakeNextClip());
    EXPECT_FALSE(d.MakeNextClip()) << "none is left waiting";
    EXPECT_EQ(made, (std::vector<std::string>{"Boom", "Theme", "Beep"})) << "each made once, in the order given";
    ASSERT_NE(d.FindClip("Theme"), nullptr);
    EXPECT_EQ(d.FindClip("Theme")->name, "Theme");

    // A clip given again waits again; samples given outright replace a clip still waiting.
    d.AddClipMaker("Theme", maker("Theme", 1.0f));
    EXPECT_EQ(d.WaitingClips(), 1u);
    EXPECT_FLOAT_EQ(d.FindClip("Theme")->Length(), 1.0f) << "looked up, it is made";
    d.AddClipMaker("Beep", maker("Beep", 1.0f));
    // The length of 2.0 found below tells these samples from the 1.0 the waiting maker would have
    // given.
    d.AddClip(AudioClip::Silence("Beep", 2.0f));
    EXPECT_EQ(d.WaitingClips(), 0u);
    EXPECT_FLOAT_EQ(d.FindClip("Beep")->Length(), 2.0f);
    // Three first makes and the second Theme come to four; the second Beep maker would have been a
    // fifth.
    EXPECT_EQ(made.size(), 4u) << "the replaced maker never ran";
}

TEST(HapticsDeviceTest, VibrationsAndThePatternAreTraced) {
    test::EngineFixture f;
    HapticsDevice& h = f.rt.haptics();
    h.Init();
    // A second Init must do no harm: the device stays initialised.
    h.Init();
    EXPECT_TRUE(h.IsInitialised());
    h.Vibrate(50);
    h.Vibrate(0);  // nothing to feel
    h.VibratePattern(HapticsDevice::ThreePulses());
    auto v = f.rt.trace().Events("vibrate");
    // Vibrate(50) and the pattern are traced, while Vibrate(0) leaves no event.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0]["ms"], 50);
    EXPECT_EQ(v[1]["pattern"].size(), 5u) << "three pulses and the two pauses between them";
}
