/*
 * Plays clips through an AudioSource into the silent output and checks what can be heard at which
 * moment. Time moves only when a test steps the world, so durations come out the same on each run.
 * The source answers for its own clip, its position and whether it is playing, while the output
 * lists the voices of clips and one-shots alike. Most tests start something, step some frames and
 * then compare both sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// One sixteenth of a second, a power of two, so frame times add up without rounding: 0.5 s is
// exactly eight frames.
constexpr float k_Dt = 0.0625f;

// A clip of i_Seconds of a constant level at 1 kHz, so its length is exact.
AudioClipPtr Clip(std::string i_Name, float i_Seconds) {
    // The sample count is cut to a whole number: 0.5 s gives 500 samples, while 0.0625 s gives 62
    // and so lasts 0.062 s.
    return std::make_shared<const AudioClip>(std::move(i_Name), 1000, 1,
                                             std::vector<float>(static_cast<std::size_t>(i_Seconds * 1000.0f), 0.5f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is shared by all tests, so it is reset before each one and again in
        // TearDown. The output pointer is fetched after the reset and is not owned by the fixture.
        Audio::SetBackend(nullptr);
        output = Audio::Silent();
        world.MakeCurrent();
        source = &world.CreateObject("Speaker").AddComponent<AudioSource>();
        // One frame takes the source past its start hook before the test begins, so the world
        // clock does not stand at zero when a test first plays.
        world.Step(k_Dt);
    }
    void TearDown() override { Audio::SetBackend(nullptr); }

    void Run(float i_Seconds) {
        const long frames = std::lround(i_Seconds / k_Dt);
        for (long i = 0; i < frames; ++i) world.Step(k_Dt);
    }
    std::vector<std::string> Heard() { return output->AudibleAt(world.Time().RealTime()); }

    SilentAudioBackend* output = nullptr;
    World world;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsForTheClipsDurationByTheClock) {
    source->Clip = Clip("Shot", 0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Heard(), std::vector<std::string>{"Shot"});
    Run(0.25f);
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    // This reaches exactly 0.5 s, and a clip counts as finished at its full length, not one frame
    // later. Its voice stays in the list, marked as stopped.
    Run(0.25f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Heard().empty());
    ASSERT_EQ(output->Voices().size(), 1u);
    EXPECT_TRUE(output->Voices()[0].Stopped) << "the output is told once the clip has run out";
}

TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfLayering) {
    source->Clip = Clip("Shot", 0.5f);
    source->Play();
    Run(0.25f);
    source->Play();
    EXPECT_EQ(Heard(), std::vector<std::string>{"Shot"});
    // The first start is now 0.625 s ago, beyond the clip's 0.5 s, but the second only 0.375 s, so
    // the clip still plays.
    Run(0.375f);
    EXPECT_TRUE(source->IsPlaying()) << "the second start counts from its own start";
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingUntilStopped) {
    source->Clip = Clip("Music", 0.5f);
    source->Loop = true;
    source->Play();
    Run(1.25f);
    EXPECT_TRUE(source->IsPlaying());
    // 1.25 s is two full passes of 0.5 s plus 0.25 s; the position counts within the current pass.
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioSourceTest, OneShotsLayerOverEachOtherAndOverTheClip) {
    source->Clip = Clip("Music", 2.0f);
    source->Loop = true;
    source->Play();
    source->PlayOneShot(Clip("Click", 0.25f));
    Run(0.125f);
    source->PlayOneShot(Clip("Coins", 0.25f), 0.5f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Music", "Click", "Coins"}));
    EXPECT_FLOAT_EQ(output->Voices().back().Gain, 0.5f);
    // At 0.25 s the click has just ended. The coins began at 0.125 s and last until 0.375 s, so
    // they still sound.
    Run(0.125f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Music", "Coins"}));
    EXPECT_FLOAT_EQ(source->Time(), 0.25f) << "one-shots leave the clip's own position alone";
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlayingSilently) {
    source->Clip = Clip("Music", 1.0f);
    source->Play();
    source->PlayOneShot(Clip("Click", 1.0f));
    source->SetMute(true);
    Run(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->IsAudible());
    EXPECT_TRUE(Heard().empty());
    // Both voices ran on while muted and have half a second left, so they are heard again without
    // another Play.
    source->SetMute(false);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Music", "Click"}));
    EXPECT_FLOAT_EQ(source->Time(), 0.5f) << "muting did not restart the clip";
}

TEST_F(AudioSourceTest, ZeroOrNegativeVolumePlaysNothing) {
    for (float volume : {0.0f, -0.5f}) {
        SCOPED_TRACE(volume);
        // Drops the voices of the previous round, since StartedAudible also lists sounds that have
        // already stopped.
        output->Clear();
        source->SetVolume(volume);
        source->Clip = Clip("Music", 1.0f);
        source->Play();
        source->PlayOneShot(Clip("Click", 1.0f));
        EXPECT_TRUE(output->StartedAudible().empty());
        EXPECT_TRUE(Heard().empty());
        EXPECT_FALSE(source->IsAudible());
        source->Stop();
    }
    // A one-shot scaled to nothing is not heard at full volume either.
    source->SetVolume(1.0f);
    source->PlayOneShot(Clip("Click", 1.0f), 0.0f);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioSourceTest, VolumeScalesEveryVoiceAndIsCappedAtFull) {
    source->SetVolume(0.5f);
    source->PlayOneShot(Clip("Click", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(output->Voices().back().Gain, 0.25f);
    source->SetVolume(3.0f);
    // The volume is capped at 1 before the one-shot's own 0.5 is applied, giving 0.5. The change
    // reaches a voice that is already playing.
    EXPECT_FLOAT_EQ(output->Voices().back().Gain, 0.5f);
}

TEST_F(AudioSourceTest, DisabledSourceStopsAndCannotPlay) {
    source->Clip = Clip("Music", 1.0f);
    source->Play();
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Heard().empty());
    source->Play();
    source->PlayOneShot(Clip("Click", 1.0f));
    EXPECT_FALSE(source->IsPlaying());
    // The one voice is from the first Play; neither call on the inactive source added another.
    EXPECT_EQ(output->Voices().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnEnablePlaysEachTimeItIsShown) {
    SceneObject& muzzle = world.CreateObject("Flash");
    // Switched off before the source is added, because enabling runs at once on an active object
    // and would come before the clip and PlayOnEnable are set.
    muzzle.SetActive(false);
    AudioSource& flash = muzzle.AddComponent<AudioSource>();
    flash.Clip = Clip("Shot", 0.25f);
    flash.PlayOnEnable = true;
    world.Step(k_Dt);
    EXPECT_TRUE(output->Voices().empty());
    muzzle.SetActive(true);
    EXPECT_EQ(output->StartedAudible(), std::vector<std::string>{"Shot"});
    muzzle.SetActive(false);
    muzzle.SetActive(true);
    EXPECT_EQ(output->StartedAudible(), (std::vector<std::string>{"Shot", "Shot"}));
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
    source->Clip = Clip("Music", 1.0f);
    source->Loop = true;
    source->Play();
    world.Destroy(source->Object());
    // Destruction waits for the end of the frame, so a step is needed before the silence can be
    // checked.
    world.Step(k_Dt);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioSourceTest, ALongRunForgetsFinishedVoices) {
    const AudioClipPtr click = Clip("Click", k_Dt);
    // Goes 100 past the limit, so the list would outgrow it unless finished voices were dropped.
    // Each click is slightly shorter than a frame and has ended before the next begins.
    for (std::size_t i = 0; i < SilentAudioBackend::k_MaxVoices + 100; ++i) {
        source->PlayOneShot(click);
        world.Step(k_Dt);
    }
    source->PlayOneShot(click);
    EXPECT_LE(output->Voices().size(), SilentAudioBackend::k_MaxVoices);
    // Dropping old voices must not take the one that has just started.
    EXPECT_EQ(Heard(), std::vector<std::string>{"Click"});
}

TEST(AudioClipTest, RejectsMalformedPcm) {
    // In turn: a sample rate of zero, three channels, and three samples that do not divide into
    // stereo frames.
    EXPECT_THROW(AudioClip("x", 0, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 3, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 2, {0.1f, 0.2f, 0.3f}), std::invalid_argument);
    const AudioClip stereo("x", 4, 2, {0.1f, -0.2f, 0.3f, -0.8f, 0.0f, 0.0f, 0.0f, 0.0f});
    // Eight samples in two channels are four frames, which last 1 s at 4 Hz. The peak is the
    // largest magnitude, so -0.8 counts as 0.8.
    EXPECT_EQ(stereo.FrameCount(), 4u);
    EXPECT_FLOAT_EQ(stereo.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(stereo.Peak(), 0.8f);
}

} // namespace
