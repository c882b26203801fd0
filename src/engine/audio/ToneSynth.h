#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Builds mono clips from oscillators, noise and envelopes, mixed onto one buffer. Noise comes from
// the synth's own generator with a fixed seed, so the same calls give the same samples every run
// and the game's random draws are untouched.
class ToneSynth {
public:
    static constexpr int k_SampleRate = 44100;

    enum class Wave { Sine, Triangle, Square, Saw };

    // A linear rise over Attack seconds, then a fall by e every Decay seconds (0: no fall). Every
    // sound also fades out over its last few milliseconds, so none ends in a click.
    struct Envelope {
        float Attack = 0.005f;
        float Decay = 0.0f;
    };

    explicit ToneSynth(float i_Seconds, int i_SampleRate = k_SampleRate, uint32_t i_NoiseSeed = 1);

    // A tone from i_Start for i_Length seconds, gliding evenly in pitch from i_FromHz to i_ToHz.
    // The square and saw waves are built from their first few harmonics, which keeps them soft.
    ToneSynth& Tone(float i_Start, float i_Length, float i_FromHz, float i_ToHz, float i_Amplitude,
                    Envelope i_Envelope, Wave i_Wave = Wave::Sine);
    // White noise through a one-pole low-pass at i_CutoffHz (0 or less: unfiltered).
    ToneSynth& Noise(float i_Start, float i_Length, float i_Amplitude, Envelope i_Envelope, float i_CutoffHz = 0.0f);

    // The clip of the mix, scaled so its loudest sample is i_Peak (silence stays silent).
    AudioClipPtr Build(std::string i_Name, float i_Peak = 0.9f) const;
    // The same clip made later: i_Compose runs on a fresh synth the first time the clip's samples
    // are read, so the clip costs nothing until something plays it.
    static AudioClipPtr Defer(std::string i_Name, float i_Seconds, uint32_t i_NoiseSeed,
                              std::function<void(ToneSynth&)> i_Compose, float i_Peak = 0.9f,
                              int i_SampleRate = k_SampleRate);
    // The number of samples of a synth of i_Seconds.
    static std::size_t FramesFor(float i_Seconds, int i_SampleRate);

    static float NoteHz(int i_MidiNote);

private:
    std::vector<float> Normalised(float i_Peak) const;
    // The sample range [first, last) of a sound, cut to the buffer.
    std::pair<std::size_t, std::size_t> Span(float i_Start, float i_Length) const;
    float Gain(const Envelope& i_Envelope, float i_T, float i_Length) const;
    float NextNoise();

    int m_SampleRate;
    std::vector<float> m_Mix;
    uint32_t m_NoiseState;
};

} // namespace engine
