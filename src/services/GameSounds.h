#pragma once

#include "engine/audio/AudioClip.h"

// The game's sounds, made in code by the tone synth the first time each is played (or its samples
// are read) and then shared: the revolver's shot, the click of an empty chamber, the ratchet of a spinning barrel, a
// bullet slid into its chamber, coins, the click of a control, and a short looping tune.
class GameSounds {
public:
    static const engine::AudioClipPtr& Gunshot();
    static const engine::AudioClipPtr& EmptyClick();
    static const engine::AudioClipPtr& ChamberSpin();
    static const engine::AudioClipPtr& Load();
    static const engine::AudioClipPtr& Coins();
    static const engine::AudioClipPtr& ButtonClick();
    // Four bars that loop without a seam.
    static const engine::AudioClipPtr& Music();

    static constexpr float k_MusicBeat = 0.625f; // 96 beats a minute
    static constexpr int k_MusicBars = 4;
};
