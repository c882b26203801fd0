/*
 * Mixes tones and noise into a mono buffer of fixed length, then scales it to a chosen peak and
 * wraps it in a clip. Tone() and Noise() add to what is already there, so layers can overlap and
 * calls can be chained. Build() renders at once, while Defer() keeps the composing function until
 * the samples are first read. Noise() calls share one generator state, so their order affects the
 * result.
 */
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Seconds over which the end of a note is brought down to zero; a wave cut off at full level would
// click.
constexpr float k_FadeOut = 0.004f;

// The phase counts cycles, not radians: 0.25 is a quarter turn, where the sine reaches 1.
float Oscillator(ToneSynth::Wave i_Wave, double i_Phase) {
    const double x = 2.0 * static_cast<double>(k_Pi) * i_Phase;
    switch (i_Wave) {
    case ToneSynth::Wave::Sine: return static_cast<float>(std::sin(x));
    case ToneSynth::Wave::Triangle: {
        // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back.
        const double p = i_Phase - std::floor(i_Phase);
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    // Square and saw are sums of a few harmonics; hard edges would hold frequencies too high for
    // the sample rate, which fold back as false tones.
    case ToneSynth::Wave::Square:
        return static_cast<float>((std::sin(x) + std::sin(3.0 * x) / 3.0 + std::sin(5.0 * x) / 5.0) * 0.9);
    case ToneSynth::Wave::Saw:
        return static_cast<float>((std::sin(x) - std::sin(2.0 * x) / 2.0 + std::sin(3.0 * x) / 3.0 -
                                   std::sin(4.0 * x) / 4.0) * 0.6);
    }
    return 0.0f;
}

} // namespace

// The buffer is sized from m_SampleRate, so the class has to declare the rate before m_Mix:
// members initialise in declaration order.
ToneSynth::ToneSynth(float i_Seconds, int i_SampleRate, uint32_t i_NoiseSeed)
    : m_SampleRate(i_SampleRate > 0 ? i_SampleRate : k_SampleRate),
      m_Mix(FramesFor(i_Seconds, m_SampleRate), 0.0f),
      // The generator must never sit at zero.
      m_NoiseState(i_NoiseSeed != 0 ? i_NoiseSeed : 1) {}

std::size_t ToneSynth::FramesFor(float i_Seconds, int i_SampleRate) {
    const int rate = i_SampleRate > 0 ? i_SampleRate : k_SampleRate;
    // Adding a half rounds to the nearest frame: 0.5 s at 11025 Hz is 5512.5, which becomes 5513.
    return static_cast<std::size_t>(std::max(0.0f, i_Seconds) * static_cast<float>(rate) + 0.5f);
}

// Note 69 is 440 Hz, and twelve notes up doubles it: 81 gives 880.
float ToneSynth::NoteHz(int i_MidiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(i_MidiNote - 69) / 12.0f); }

std::pair<std::size_t, std::size_t> ToneSynth::Span(float i_Start, float i_Length) const {
    const auto rate = static_cast<float>(m_SampleRate);
    const auto first = static_cast<std::size_t>(std::max(0.0f, i_Start) * rate);
    const auto last = static_cast<std::size_t>(std::max(0.0f, i_Start + i_Length) * rate);
    return {std::min(first, m_Mix.size()), std::min(last, m_Mix.size())};
}

float ToneSynth::Gain(const Envelope& i_Envelope, float i_T, float i_Length) const {
    float gain = i_Envelope.Attack > 0.0f && i_T < i_Envelope.Attack ? i_T / i_Envelope.Attack : 1.0f;
    const float afterAttack = std::max(0.0f, i_T - i_Envelope.Attack);
    // Decay is the time in which the level falls to about 37 percent, counted from the end of the
    // attack.
    if (i_Envelope.Decay > 0.0f) gain *= std::exp(-afterAttack / i_Envelope.Decay);
    const float left = i_Length - i_T;
    // With 0.002 s left the gain is halved.
    if (left < k_FadeOut) gain *= std::max(0.0f, left / k_FadeOut);
    return gain;
}

float ToneSynth::NextNoise() {
    // xorshift32: small, fast and the same on every machine.
    m_NoiseState ^= m_NoiseState << 13;
    m_NoiseState ^= m_NoiseState >> 17;
    m_NoiseState ^= m_NoiseState << 5;
    // The state runs from 1 to the 32-bit maximum, which this maps to between -1 and 1.
    return static_cast<float>(m_NoiseState) / 2147483648.0f - 1.0f;
}

ToneSynth& ToneSynth::Tone(float i_Start, float i_Length, float i_FromHz, float i_ToHz, float i_Amplitude,
                           Envelope i_Envelope, Wave i_Wave) {
    const auto [first, last] = Span(i_Start, i_Length);
    const double rate = m_SampleRate;
    // The floor of 1 Hz on both ends keeps the ratio finite and above zero.
    const double from = std::max(1.0f, i_FromHz);
    const double ratio = std::max(1.0f, i_ToHz) / from;
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(static_cast<double>(i - first) / rate);
        // The glide is even in pitch, not in hertz: from 200 to 800 Hz it passes 400 halfway.
        const double hz = ratio == 1.0 ? from : from * std::pow(ratio, static_cast<double>(t / i_Length));
        m_Mix[i] += i_Amplitude * Gain(i_Envelope, t, i_Length) * Oscillator(i_Wave, phase);
        // Summing the steps keeps the wave continuous while its frequency changes, and wrapping
        // keeps the phase small and precise.
        phase += hz / rate;
        phase -= std::floor(phase);
    }
    return *this;
}

ToneSynth& ToneSynth::Noise(float i_Start, float i_Length, float i_Amplitude, Envelope i_Envelope, float i_CutoffHz) {
    const auto [first, last] = Span(i_Start, i_Length);
    // One-pole low-pass: y += a (x - y), a from the cut-off frequency.
    const float a = i_CutoffHz > 0.0f ? 1.0f - std::exp(-2.0f * k_Pi * i_CutoffHz / static_cast<float>(m_SampleRate)) : 1.0f;
    float filtered = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / static_cast<float>(m_SampleRate);
        // Without a cut-off a is 1 and the raw noise passes; a smaller a follows each draw more
        // slowly and dulls the sound.
        filtered += a * (NextNoise() - filtered);
        m_Mix[i] += i_Amplitude * Gain(i_Envelope, t, i_Length) * filtered;
    }
    return *this;
}

std::vector<float> ToneSynth::Normalised(float i_Peak) const {
    std::vector<float> samples = m_Mix;
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    const float target = std::clamp(i_Peak, 0.0f, 1.0f);
    // An all-zero mix is left alone, as scaling it would divide by zero. Quiet mixes are raised to
    // the target just as loud ones are lowered.
    if (peak > 0.0f)
        for (float& s : samples) s = std::clamp(s * target / peak, -1.0f, 1.0f);
    return samples;
}

AudioClipPtr ToneSynth::Build(std::string i_Name, float i_Peak) const {
    return std::make_shared<const AudioClip>(std::move(i_Name), m_SampleRate, 1, Normalised(i_Peak));
}

AudioClipPtr ToneSynth::Defer(std::string i_Name, float i_Seconds, uint32_t i_NoiseSeed,
                              std::function<void(ToneSynth&)> i_Compose, float i_Peak, int i_SampleRate) {
    // Settled once, so the announced frame count and the later synth agree; a mismatch would make
    // the first read throw.
    const int rate = i_SampleRate > 0 ? i_SampleRate : k_SampleRate;
    return std::make_shared<const AudioClip>(
        std::move(i_Name), rate, 1, FramesFor(i_Seconds, rate),
        [i_Seconds, rate, i_NoiseSeed, compose = std::move(i_Compose), i_Peak] {
            // Runs on whichever thread first reads the samples, so anything i_Compose refers to
            // must still be alive then.
            ToneSynth synth(i_Seconds, rate, i_NoiseSeed);
            if (compose) compose(synth);
            return synth.Normalised(i_Peak);
        });
}

} // namespace engine
