#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The one generator behind every random draw of the game (xoshiro256**). Seeding it replays the
// same sequence of draws, so the same seed and the same input give the same game. The state is per
// thread: the game uses the main thread's; a tool that runs worlds on other threads seeds each.
class Random {
public:
    static void Seed(uint64_t i_Seed);
    static uint64_t CurrentSeed();

    static uint64_t NextBits();
    // Uniform float in [0, 1], both ends included.
    static float Value();
    // Uniform float in [min, max], both ends included.
    static float Range(float i_Min, float i_Max);
    // Uniform whole number in [min, max); returns min when the range is empty.
    static int32_t Range(int32_t i_Min, int32_t i_MaxExclusive);
    // Uniform whole number in [min, max], both ends included.
    static int32_t RangeInclusive(int32_t i_Min, int32_t i_Max);
    // Uniform point inside the sphere of radius 1.
    static Vec3 InsideUnitSphere();
};

} // namespace engine
