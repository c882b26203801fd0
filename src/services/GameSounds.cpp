#include "services/GameSounds.h"

#include <array>

#include "engine/audio/ToneSynth.h"

using engine::AudioClipPtr;
using engine::ToneSynth;
using Wave = ToneSynth::Wave;

namespace {

// A short metallic tick: a high ping with an inharmonic partial and a breath of noise.
void Tick(ToneSynth& io_Synth, float i_At, float i_Hz, float i_Amplitude) {
    io_Synth.Tone(i_At, 0.03f, i_Hz, i_Hz * 0.95f, i_Amplitude, {0.0005f, 0.006f})
        .Tone(i_At, 0.02f, i_Hz * 2.3f, i_Hz * 2.2f, i_Amplitude * 0.4f, {0.0005f, 0.004f})
        .Noise(i_At, 0.015f, i_Amplitude * 0.6f, {0.0002f, 0.003f}, 6000.0f);
}

void ComposeGunshot(ToneSynth& synth) {
    // The crack, the body of the blast, a low thump, and the room ringing after.
    synth.Noise(0.0f, 0.06f, 0.7f, {0.0005f, 0.012f})
        .Noise(0.0f, 0.5f, 1.0f, {0.001f, 0.07f}, 3200.0f)
        .Tone(0.0f, 0.35f, 150.0f, 45.0f, 0.9f, {0.002f, 0.08f})
        .Noise(0.02f, 0.68f, 0.35f, {0.01f, 0.18f}, 700.0f);
}

void ComposeEmptyClick(ToneSynth& synth) {
    // The hammer falls, then bounces once.
    Tick(synth, 0.0f, 2600.0f, 0.8f);
    Tick(synth, 0.045f, 1900.0f, 0.3f);
}

constexpr float k_ChamberSpinLength = 1.2f;

void ComposeChamberSpin(ToneSynth& synth) {
    // A ratchet that slows down: each gap a little longer than the one before.
    float gap = 0.035f;
    float amplitude = 0.7f;
    for (float at = 0.0f; at + 0.04f < k_ChamberSpinLength; at += gap, gap *= 1.08f, amplitude *= 0.97f)
        Tick(synth, at, 3300.0f, amplitude);
}

void ComposeLoad(ToneSynth& synth) {
    // Brass sliding along steel, then seating in the chamber.
    synth.Noise(0.0f, 0.22f, 0.3f, {0.06f, 0.0f}, 2500.0f)
        .Tone(0.0f, 0.22f, 700.0f, 1200.0f, 0.06f, {0.05f, 0.0f}, Wave::Triangle);
    Tick(synth, 0.23f, 2100.0f, 0.9f);
    synth.Tone(0.23f, 0.15f, 220.0f, 180.0f, 0.25f, {0.001f, 0.03f});
}

void ComposeCoins(ToneSynth& synth) {
    // Four coins landing one after another, bright and ringing.
    constexpr std::array<float, 4> k_At = {0.0f, 0.08f, 0.17f, 0.27f};
    constexpr std::array<int, 4> k_Notes = {100, 103, 98, 105};
    for (std::size_t i = 0; i < k_At.size(); ++i) {
        const float hz = ToneSynth::NoteHz(k_Notes[i]);
        synth.Tone(k_At[i], 0.5f, hz, hz, 0.5f, {0.001f, 0.12f})
            .Tone(k_At[i], 0.3f, hz * 2.76f, hz * 2.76f, 0.15f, {0.001f, 0.05f})
            .Noise(k_At[i], 0.01f, 0.3f, {0.0002f, 0.002f}, 8000.0f);
    }
}

void ComposeButtonClick(ToneSynth& synth) {
    synth.Tone(0.0f, 0.05f, 1500.0f, 1000.0f, 0.6f, {0.001f, 0.012f}, Wave::Triangle)
        .Noise(0.0f, 0.01f, 0.2f, {0.0002f, 0.002f}, 5000.0f);
}

constexpr float k_MusicBar = 4.0f * GameSounds::k_MusicBeat;

void ComposeMusic(ToneSynth& synth) {
    constexpr float k_Beat = GameSounds::k_MusicBeat;
    constexpr float k_Bar = k_MusicBar;
    // A minor, F, C, G: a bass note on beats one and three, a plucked arpeggio in eighths, and a
    // soft shaker on the off-beats. Every note dies away inside the four bars, so the loop is clean.
    struct Chord {
        int Bass;
        std::array<int, 3> Tones;
    };
    constexpr std::array<Chord, GameSounds::k_MusicBars> k_Chords = {
        Chord{45, {69, 72, 76}}, Chord{41, {65, 69, 72}}, Chord{48, {72, 76, 79}}, Chord{43, {67, 71, 74}}};
    constexpr std::array<int, 8> k_Arpeggio = {0, 1, 2, 1, 0, 1, 2, 1};
    for (std::size_t bar = 0; bar < k_Chords.size(); ++bar) {
        const float start = k_Bar * static_cast<float>(bar);
        const Chord& chord = k_Chords[bar];
        for (int half = 0; half < 2; ++half) {
            const float hz = ToneSynth::NoteHz(chord.Bass);
            synth.Tone(start + 2.0f * k_Beat * static_cast<float>(half), 2.0f * k_Beat - 0.02f, hz, hz, 0.35f,
                       {0.01f, 0.5f}, Wave::Triangle);
        }
        for (std::size_t step = 0; step < k_Arpeggio.size(); ++step) {
            const float at = start + 0.5f * k_Beat * static_cast<float>(step);
            const float hz = ToneSynth::NoteHz(chord.Tones[static_cast<std::size_t>(k_Arpeggio[step])]);
            synth.Tone(at, 0.5f * k_Beat, hz, hz, 0.16f, {0.004f, 0.12f}, Wave::Square)
                .Noise(at + 0.25f * k_Beat, 0.06f, 0.04f, {0.002f, 0.015f}, 9000.0f);
        }
    }
}

} // namespace

// Each clip is announced at once with its length, and synthesised the first time a sound device
// reads it: a silent run never makes them.
const AudioClipPtr& GameSounds::Gunshot() {
    static const AudioClipPtr s_Clip = ToneSynth::Defer("Gunshot", 0.7f, 11, ComposeGunshot, 0.95f);
    return s_Clip;
}

const AudioClipPtr& GameSounds::EmptyClick() {
    static const AudioClipPtr s_Clip = ToneSynth::Defer("EmptyClick", 0.12f, 12, ComposeEmptyClick, 0.7f);
    return s_Clip;
}

const AudioClipPtr& GameSounds::ChamberSpin() {
    static const AudioClipPtr s_Clip = ToneSynth::Defer("ChamberSpin", k_ChamberSpinLength, 13, ComposeChamberSpin, 0.6f);
    return s_Clip;
}

const AudioClipPtr& GameSounds::Load() {
    static const AudioClipPtr s_Clip = ToneSynth::Defer("Load", 0.4f, 14, ComposeLoad, 0.7f);
    return s_Clip;
}

const AudioClipPtr& GameSounds::Coins() {
    static const AudioClipPtr s_Clip = ToneSynth::Defer("Coins", 0.8f, 15, ComposeCoins, 0.6f);
    return s_Clip;
}

const AudioClipPtr& GameSounds::ButtonClick() {
    static const AudioClipPtr s_Clip = ToneSynth::Defer("ButtonClick", 0.06f, 16, ComposeButtonClick, 0.5f);
    return s_Clip;
}

const AudioClipPtr& GameSounds::Music() {
    static const AudioClipPtr s_Clip = ToneSynth::Defer("Music", k_MusicBar * GameSounds::k_MusicBars, 17, ComposeMusic, 0.6f);
    return s_Clip;
}
