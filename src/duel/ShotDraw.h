#pragma once

#include <cstdint>

// The outcome of one barrel spin as pure rules: which chamber the spin stops on, drawn from the
// duelist's luck and the loaded chambers. The on-screen barrel and the balance simulator both draw
// through here, so the two always play the same rule.
struct ShotDraw {
    static constexpr int k_ChamberCount = 6;

    // The uniform number drawn for the spin, 0 to 100.
    float Roll = 0.0f;
    // True when the spin is to stop on an empty chamber.
    bool Fail = false;
    // The chamber the spin stops on.
    int TargetSpot = 0;

    // Chambers as bits, chamber i loaded when bit i is set.
    static int LoadedCount(uint8_t i_Chambers);
    // Highest-numbered loaded / empty chamber, or 0 when there is none.
    static int LoadedSlot(uint8_t i_Chambers);
    static int EmptySlot(uint8_t i_Chambers);
    static bool IsLoaded(uint8_t i_Chambers, int i_Chamber) { return (i_Chambers >> i_Chamber) & 1u; }

    // The draw fires when it is at most this: each loaded chamber adds its bonus to the luck.
    static float FireThreshold(int i_ExtraPerBullet, int i_Loaded, float i_Luck);
    // Mercy rule: a bot never hits a human whose luck is 100.
    static bool MercyApplies(bool i_ShooterIsBot, bool i_TargetIsHuman, float i_TargetLuck);

    // Draws one spin with the engine's generator (one number, 0 to 100).
    static ShotDraw Draw(uint8_t i_Chambers, float i_Luck, int i_ExtraPerBullet, bool i_Mercy);
    // The same for a number already drawn.
    static ShotDraw Decide(float i_Roll, uint8_t i_Chambers, float i_Luck, int i_ExtraPerBullet, bool i_Mercy);
};
