/*
 * Checks how the sound service mutes, starts and replaces sounds, using the fixture's silent
 * output in place of real playback. A stored mute has to be written before Launch(), which builds
 * the service and its sources and runs one frame. After that a test calls the service and compares
 * Heard(), the clips audible at that moment, with the flags of the sources.
 */
#include "SoundServiceFixture.h"

namespace {

using SoundManagerTest = SoundServiceFixture;
using Names = std::vector<std::string>;

TEST_F(SoundManagerTest, StoredMusicMuteHoldsFromLaunchUntilToggled) {
    world.Store().SetInt("IsMusicMuted", 1);
    Launch();
    EXPECT_TRUE(music->Mute());
    EXPECT_TRUE(music->IsPlaying()) << "a muted tune still runs, so unmuting resumes it";
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(game->Mute());

    sound->ToggleMusicMute();
    EXPECT_FALSE(music->Mute());
    EXPECT_EQ(world.Store().GetInt("IsMusicMuted", -1), 0);
    EXPECT_EQ(Heard(), Names{"Music"});
    sound->ToggleMusicMute();
    EXPECT_EQ(world.Store().GetInt("IsMusicMuted", -1), 1);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(SoundManagerTest, EffectsSwitchMutesBothEffectSourcesAndLeavesTheMusic) {
    Launch();
    sound->ToggleSFXMute();
    EXPECT_EQ(world.Store().GetInt("IsSFXMuted", -1), 1);
    EXPECT_TRUE(game->Mute());
    EXPECT_TRUE(ui->Mute());
    EXPECT_FALSE(music->Mute());
    sound->PlaySFX(Clip("Shot"));
    sound->PlayUIClickSound();
    EXPECT_EQ(Heard(), Names{"Music"});

    sound->SetSFXMute(false);
    // No frame has run since the two clips were started, so even the 0.125 s click is still
    // sounding when the mute goes.
    EXPECT_EQ(Heard(), (Names{"Music", "Shot", "Click"})) << "muted effects kept running";
}

TEST_F(SoundManagerTest, StoredEffectsMuteAppliesAtLaunch) {
    world.Store().SetInt("IsSFXMuted", 1);
    Launch();
    EXPECT_TRUE(game->Mute());
    EXPECT_TRUE(ui->Mute());
    EXPECT_FALSE(music->Mute());
}

TEST_F(SoundManagerTest, EffectsPlayOnceOnTheGameSourceAtTheirScale) {
    Launch();
    struct Case {
        float Scale;
        bool Heard;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.5f, true}, Case{0.0f, false}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.Scale);
        // Drops the music that Launch() started, so Heard() can name the shot alone.
        output->Clear();
        sound->PlaySFX(Clip("Shot", 0.25f), c.Scale);
        EXPECT_EQ(Heard(), c.Heard ? Names{"Shot"} : Names{});
        if (c.Heard) {
            EXPECT_FLOAT_EQ(output->Voices().back().Gain, c.Scale);
        }
        EXPECT_EQ(game->IsPlaying(), c.Heard);
        // Four frames of 0.0625 s, exactly the length of the 0.25 s clip.
        Run(0.25f);
        EXPECT_FALSE(game->IsPlaying()) << "played once, not looped";
    }
}

TEST_F(SoundManagerTest, ClickPlaysOnTheInterfaceSource) {
    Launch();
    sound->PlayUIClickSound();
    EXPECT_TRUE(ui->IsPlaying());
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_EQ(Heard(), (Names{"Music", "Click"}));
}

TEST_F(SoundManagerTest, PlayMusicWithAClipReplacesTheTune) {
    Launch();
    sound->PlayMusic(Clip("Finale", 2.0f));
    EXPECT_EQ(Heard(), Names{"Finale"});
    // Longer than the 2 s clip, which without looping would have ended.
    Run(3.0f);
    EXPECT_EQ(Heard(), Names{"Finale"}) << "the music source loops";
}

} // namespace
