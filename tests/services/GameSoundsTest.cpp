/*
 * Runs the same checks over the game's built-in clips: name, length, loudness and quiet ends. Each
 * row of the table at the end pairs a maker function with the name and length expected of its
 * clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "services/GameSounds.h"

namespace {

struct SoundCase {
    const char* Name;
    const engine::AudioClipPtr& (*Make)();
    float Seconds;
};

class GameSoundsTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GameSoundsTest, IsAudibleOfItsLengthAndWithinFullScale) {
    const SoundCase& c = GetParam();
    const engine::AudioClip& clip = *c.Make();
    EXPECT_EQ(clip.Name(), c.Name);
    EXPECT_NEAR(clip.Duration(), c.Seconds, 1e-3f);
    EXPECT_LE(clip.Peak(), 1.0f);
    EXPECT_GE(clip.Peak(), 0.4f) << "loud enough to hear";
    double energy = 0.0;
    for (float s : clip.Samples()) {
        ASSERT_TRUE(std::isfinite(s));
        energy += static_cast<double>(s) * s;
    }
    // The root mean square: a lone full-scale sample among 10000 silent ones gives exactly 0.01
    // and fails.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip.Samples().size())), 0.01) << "more than a single spike";
    // Every sound dies away by its end: no click when it stops, no seam when the music loops.
    EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f);
    EXPECT_LT(std::fabs(clip.Samples().front()), 0.05f);
    EXPECT_EQ(c.Make().get(), &clip) << "made once and shared";
}

// The music's length is worked out from its beat and bar constants, at four beats a bar, so a
// change of tempo needs no change here.
INSTANTIATE_TEST_SUITE_P(
    Clips, GameSoundsTest,
    ::testing::Values(SoundCase{"Gunshot", &GameSounds::Gunshot, 0.7f}, SoundCase{"EmptyClick", &GameSounds::EmptyClick, 0.12f},
                      SoundCase{"ChamberSpin", &GameSounds::ChamberSpin, 1.2f}, SoundCase{"Load", &GameSounds::Load, 0.4f},
                      SoundCase{"Coins", &GameSounds::Coins, 0.8f}, SoundCase{"ButtonClick", &GameSounds::ButtonClick, 0.06f},
                      SoundCase{"Music", &GameSounds::Music, GameSounds::k_MusicBeat * 4.0f * GameSounds::k_MusicBars}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

} // namespace
