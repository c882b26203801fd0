/*
 * Checks how a full-screen advert silences the audio sources that are playing and how its end
 * restores them. The tests put sources of their own beside the sound service's, drive the static
 * mute and unmute calls, and then read the mute flags or what is heard. The list of muted sources
 * outlives an unmute and is replaced by the next mute, so several tests unmute twice to see what a
 * left-over list does.
 */
#include "SoundServiceFixture.h"

#include "ads/FullScreenAdAudio.h"

namespace {

using Names = std::vector<std::string>;

// Sources around the sound service while full-screen adverts come and go.
class AdvertMuteTest : public SoundServiceFixture {
protected:
    engine::AudioSource& Speaker(const char* i_Name, bool i_Playing, bool i_Muted) {
        engine::AudioSource& source = world.CreateObject(i_Name).AddComponent<engine::AudioSource>();
        // The clip lasts 60 seconds, so a playing source does not run out in the middle of a test.
        source.Clip = Clip(i_Name, 60.0f);
        source.SetMute(i_Muted);
        if (i_Playing) source.Play();
        return source;
    }
};

TEST_F(AdvertMuteTest, MutesWhatPlaysAndGivesBackOnlyThat) {
    Launch();
    engine::AudioSource& loud = Speaker("Loud", true, false);
    engine::AudioSource& quiet = Speaker("Quiet", true, true);
    engine::AudioSource& idle = Speaker("Idle", false, false);
    engine::AudioSource& gone = Speaker("Gone", true, false);

    FullScreenAdAudio::MuteAllAudioSources();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(loud.Mute());
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(idle.Mute()) << "a source that was not playing is left alone";
    // Loud, Gone and the music. Quiet was already muted and Idle was not playing, so neither is
    // listed.
    EXPECT_EQ(FullScreenAdAudio::MutedSources().size(), 3u);

    // A listed source is destroyed during the advert, so the unmute meets an entry whose object is
    // gone.
    world.Destroy(gone.Object());
    world.Step(k_Dt);
    FullScreenAdAudio::UnMuteAllAudioSources();
    EXPECT_FALSE(loud.Mute());
    EXPECT_FALSE(music->Mute());
    EXPECT_TRUE(quiet.Mute()) << "muted before the advert, muted after it";
    EXPECT_EQ(Heard(), (Names{"Music", "Loud"}));
}

TEST_F(AdvertMuteTest, AMuteReplacesTheListAndAnUnmuteKeepsIt) {
    Launch();
    engine::AudioSource& first = Speaker("First", true, false);
    FullScreenAdAudio::MuteAllAudioSources();
    FullScreenAdAudio::UnMuteAllAudioSources();

    // The next advert finds the first source stopped: only what plays now is remembered.
    first.Stop();
    engine::AudioSource& second = Speaker("Second", true, false);
    FullScreenAdAudio::MuteAllAudioSources();
    first.Play();
    EXPECT_EQ(Heard(), Names{"First"}) << "started during the advert, not silenced by it";
    // Muted by hand: if the first advert's list were still in use, the unmute below would clear
    // this.
    first.SetMute(true);
    FullScreenAdAudio::UnMuteAllAudioSources();
    EXPECT_TRUE(first.Mute()) << "not on the latest list";
    EXPECT_FALSE(second.Mute());

    // A second unmute (a failed display after a closed advert) uses the same list again.
    second.SetMute(true);
    FullScreenAdAudio::UnMuteAllAudioSources();
    EXPECT_FALSE(second.Mute());
}

TEST_F(AdvertMuteTest, ThePlayersSwitchesOutlastALeftOverList) {
    Launch();
    sound->PlaySFX(Clip("Shot", 60.0f));
    FullScreenAdAudio::MuteAllAudioSources();
    FullScreenAdAudio::UnMuteAllAudioSources();
    // The player silences everything; then a video fails to display and the old list is unmuted.
    sound->SetMusicMute(true);
    sound->SetSFXMute(true);
    FullScreenAdAudio::UnMuteAllAudioSources();
    EXPECT_TRUE(music->Mute());
    EXPECT_TRUE(game->Mute());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AdvertMuteTest, ListenersHearEachChange) {
    std::vector<bool> changes;
    // The listener writes to a local vector while the event is static, so it must be unsubscribed
    // before the test returns.
    const auto token = FullScreenAdAudio::OnMuteChanged.Subscribe([&](bool i_Muted) { changes.push_back(i_Muted); });
    FullScreenAdAudio::MuteAllAudioSources();
    FullScreenAdAudio::UnMuteAllAudioSources();
    FullScreenAdAudio::OnMuteChanged.Unsubscribe(token);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

} // namespace
