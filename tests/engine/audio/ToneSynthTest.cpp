/*
 * Builds short clips with ToneSynth and measures their samples instead of listening to them. Tones
 * and noise are placed on a timeline, Build scales the result to a peak, and the tests compare
 * loudness over time windows, sample-to-sample change or whole sample vectors. The last test does
 * the same for a clip whose samples are made on first read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ToneSynth.h"

using namespace engine;

namespace {

// Root mean square of the samples in [i_From, i_To) seconds.
float Level(const AudioClip& i_Clip, float i_From, float i_To) {
    // Seconds are turned straight into sample indexes, which fits the one-channel clips measured
    // here. The window must hold at least one sample, since the sum is divided by last - first.
    const auto rate = static_cast<float>(i_Clip.SampleRate());
    const auto first = static_cast<std::size_t>(i_From * rate);
    const auto last = static_cast<std::size_t>(i_To * rate);
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(i_Clip.Samples()[i] * i_Clip.Samples()[i]);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
}

TEST(ToneSynthTest, ToneSitsWhereItWasPlacedAndIsNormalisedToThePeak) {
    AudioClipPtr clip = ToneSynth(1.0f).Tone(0.25f, 0.5f, 440.0f, 440.0f, 3.0f, {0.01f, 0.0f}).Build("Beep", 0.8f);
    EXPECT_EQ(clip->Name(), "Beep");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_FLOAT_EQ(clip->Duration(), 1.0f);
    EXPECT_NEAR(clip->Peak(), 0.8f, 1e-6f);
    EXPECT_EQ(Level(*clip, 0.0f, 0.25f), 0.0f);
    // A sine's root mean square is its peak over the square root of 2, here 0.8 / 1.414 = 0.566.
    // The window keeps clear of the attack and of the fade at the end, which would lower it.
    EXPECT_NEAR(Level(*clip, 0.3f, 0.7f), 0.8f / std::sqrt(2.0f), 0.02f);
    EXPECT_EQ(Level(*clip, 0.76f, 1.0f), 0.0f);
    // The last sample of the tone is faded to nothing, so it stops without a click.
    EXPECT_NEAR(clip->Samples()[static_cast<std::size_t>(0.75f * 44100.0f) - 1], 0.0f, 0.01f);
}

TEST(ToneSynthTest, DecayFallsByEPerTimeConstant) {
    AudioClipPtr clip = ToneSynth(1.0f).Tone(0.0f, 1.0f, 1000.0f, 1000.0f, 1.0f, {0.0f, 0.1f}).Build("Ping", 1.0f);
    const float early = Level(*clip, 0.0f, 0.05f);
    const float later = Level(*clip, 0.1f, 0.15f);
    // The windows are equally long and start 0.1 s apart, which is one time constant, so the ratio
    // should be 1/e, about 0.368.
    EXPECT_NEAR(later / early, std::exp(-1.0f), 0.01f);
}

TEST(ToneSynthTest, NoiseIsTheSameForTheSameSeedAndDiffersForAnother) {
    const auto make = [](uint32_t i_Seed) {
        return ToneSynth(0.1f, ToneSynth::k_SampleRate, i_Seed).Noise(0.0f, 0.1f, 1.0f, {}, 2000.0f).Build("Hiss");
    };
    EXPECT_EQ(make(7)->Samples(), make(7)->Samples());
    EXPECT_NE(make(7)->Samples(), make(8)->Samples());
}

TEST(ToneSynthTest, LowPassTakesTheEdgeOffNoise) {
    // Adds up the steps between neighbouring samples; a low-pass makes these smaller, while both
    // clips are built to the same default peak.
    const auto changes = [](const AudioClip& i_Clip) {
        double sum = 0.0;
        for (std::size_t i = 1; i < i_Clip.Samples().size(); ++i)
            sum += std::fabs(i_Clip.Samples()[i] - i_Clip.Samples()[i - 1]);
        return sum;
    };
    AudioClipPtr raw = ToneSynth(0.2f).Noise(0.0f, 0.2f, 1.0f, {}).Build("Raw");
    AudioClipPtr soft = ToneSynth(0.2f).Noise(0.0f, 0.2f, 1.0f, {}, 500.0f).Build("Soft");
    EXPECT_LT(changes(*soft), changes(*raw) / 4.0);
}

TEST(ToneSynthTest, SilenceStaysSilentAndNotesAreTuned) {
    EXPECT_EQ(ToneSynth(0.1f).Build("Nothing")->Peak(), 0.0f);
    EXPECT_FLOAT_EQ(ToneSynth::NoteHz(69), 440.0f);
    // Note 60 lies nine semitones below 69: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(ToneSynth::NoteHz(60), 261.63f, 0.01f);
}

} // namespace

namespace {

// A clip made ahead of its samples has its length at once, makes nothing until read, and then holds
// exactly what building it at once would have; a maker that gives the wrong amount is an error.
TEST(ToneSynthTest, DeferredClipIsMadeOnFirstReadAndMatchesTheBuiltOne) {
    const auto compose = [](ToneSynth& synth) {
        synth.Tone(0.1f, 0.3f, 300.0f, 600.0f, 0.7f, {0.01f, 0.1f}, ToneSynth::Wave::Square)
            .Noise(0.2f, 0.1f, 0.4f, {0.001f, 0.02f}, 3000.0f);
    };
    ToneSynth now(0.5f, ToneSynth::k_SampleRate, 9);
    compose(now);
    const AudioClipPtr built = now.Build("Zap", 0.8f);
    int made = 0;
    // The maker captures made and compose by reference, so both must outlive the first read of the
    // samples.
    const AudioClipPtr later = ToneSynth::Defer("Zap", 0.5f, 9, [&](ToneSynth& synth) {
        ++made;
        compose(synth);
    }, 0.8f);
    EXPECT_EQ(later->Name(), "Zap");
    EXPECT_EQ(later->FrameCount(), built->FrameCount());
    EXPECT_FLOAT_EQ(later->Duration(), 0.5f);
    EXPECT_FALSE(later->SamplesMade());
    EXPECT_EQ(made, 0);

    EXPECT_EQ(later->Samples(), built->Samples());
    EXPECT_TRUE(later->SamplesMade());
    EXPECT_FLOAT_EQ(later->Peak(), 0.8f);
    EXPECT_EQ(made, 1) << "made once";

    // Ten frames of one channel need ten samples and the maker returns nine. That shows up when
    // the samples are read, whereas a null maker is refused on construction.
    const AudioClip wrong("Short", 100, 1, 10, [] { return std::vector<float>(9, 0.0f); });
    EXPECT_THROW(wrong.Samples(), std::logic_error);
    EXPECT_THROW(AudioClip("None", 100, 1, 10, nullptr), std::invalid_argument);
}

} // namespace
