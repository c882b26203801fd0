/*
 * Checks which way sound goes when the audio device opens and when it cannot. Each test names an
 * SDL driver through the environment, opens the device, and then asks the mixer how many channels
 * play or asks Audio for its silent backend. The device, SDL, the variable and the log sink are
 * shared by the whole process, so TearDown resets all four.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Fills one second with a constant level: 22050 Hz in 2 channels gives 44100 floats.
AudioClipPtr Tone(std::string i_Name, int i_Rate, int i_Channels) {
    std::vector<float> samples(static_cast<std::size_t>(i_Rate * i_Channels), 0.25f);
    return std::make_shared<const AudioClip>(std::move(i_Name), i_Rate, i_Channels, std::move(samples));
}

// The device path, on the sound system's stand-in driver that plays into nothing.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void TearDown() override {
        Audio::CloseDevice();
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
        Log::SetSink({});
    }
    static bool Open(const char* i_Driver) {
        setenv("SDL_AUDIODRIVER", i_Driver, 1);
        return Audio::OpenDevice();
    }
};

TEST_F(SdlAudioBackendTest, VoicesPlayOnMixerChannelsAndStopWhenTheSourceStops) {
    if (!Open("dummy")) GTEST_SKIP() << "no stand-in audio driver on this machine";
    ASSERT_EQ(Audio::Silent(), nullptr);
    World world;
    world.MakeCurrent();
    AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.Clip = Tone("Music", 22050, 2);
    source.Loop = true;
    source.Play();
    source.PlayOneShot(Tone("Click", 44100, 1));
    // The looped clip and the one-shot hold a channel each, hence 2; -1 asks about all channels
    // together.
    EXPECT_EQ(Mix_Playing(-1), 2);
    source.SetMute(true);
    EXPECT_EQ(Mix_Playing(-1), 2) << "muted, not stopped";
    source.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    Audio::CloseDevice();
    EXPECT_NE(Audio::Silent(), nullptr);
}

TEST_F(SdlAudioBackendTest, WithoutADeviceTheGameStaysSilentAndSaysSoOnce) {
    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, std::string_view i_Line) { lines.emplace_back(i_Line); });
    const bool wasEnabled = Log::IsEnabled();
    // Logging is forced on just around the open, so the line is captured whatever the setting was
    // before.
    Log::SetEnabled(true);
    EXPECT_FALSE(Open("no-such-driver"));
    Log::SetEnabled(wasEnabled);
    EXPECT_NE(Audio::Silent(), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("without sound"), std::string::npos) << lines[0];
}

} // namespace
