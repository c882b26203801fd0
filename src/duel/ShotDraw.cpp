/*
 * Decides where a spin stops by comparing a roll with a threshold made of luck and loaded
 * chambers. Draw supplies the random roll; Decide holds the rule and uses no randomness, so the
 * same inputs give the same outcome.
 */
#include "duel/ShotDraw.h"

#include "engine/random/Random.h"

int ShotDraw::LoadedCount(uint8_t i_Chambers) {
    int count = 0;
    for (int i = 0; i < k_ChamberCount; ++i)
        if (IsLoaded(i_Chambers, i)) ++count;
    return count;
}

int ShotDraw::LoadedSlot(uint8_t i_Chambers) {
    for (int i = k_ChamberCount - 1; i >= 0; --i)
        if (IsLoaded(i_Chambers, i)) return i;
    return 0;
}

int ShotDraw::EmptySlot(uint8_t i_Chambers) {
    for (int i = k_ChamberCount - 1; i >= 0; --i)
        if (!IsLoaded(i_Chambers, i)) return i;
    return 0;
}

float ShotDraw::FireThreshold(int i_ExtraPerBullet, int i_Loaded, float i_Luck) {
    return static_cast<float>(i_ExtraPerBullet * i_Loaded) + i_Luck;
}

bool ShotDraw::MercyApplies(bool i_ShooterIsBot, bool i_TargetIsHuman, float i_TargetLuck) {
    return i_ShooterIsBot && i_TargetIsHuman && i_TargetLuck == 100.0f;
}

ShotDraw ShotDraw::Draw(uint8_t i_Chambers, float i_Luck, int i_ExtraPerBullet, bool i_Mercy) {
    return Decide(engine::Random::Range(0.0f, 100.0f), i_Chambers, i_Luck, i_ExtraPerBullet, i_Mercy);
}

ShotDraw ShotDraw::Decide(float i_Roll, uint8_t i_Chambers, float i_Luck, int i_ExtraPerBullet, bool i_Mercy) {
    ShotDraw draw;
    draw.Roll = i_Roll;
    // With 2 loaded, 5 extra per bullet and luck 40 the threshold is 50: a roll of 50 fires, 51
    // fails. Mercy fails at any roll.
    draw.Fail = i_Mercy || i_Roll > FireThreshold(i_ExtraPerBullet, LoadedCount(i_Chambers), i_Luck);
    // With only chambers 0 and 2 loaded, a hit stops on 2 and a fail on 5.
    draw.TargetSpot = draw.Fail ? EmptySlot(i_Chambers) : LoadedSlot(i_Chambers);
    return draw;
}
