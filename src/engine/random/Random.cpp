#include "engine/random/Random.h"

namespace engine {

namespace {
struct State {
    uint64_t s[4];
    uint64_t seed;
};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State MakeState(uint64_t seed) {
    State st{};
    st.seed = seed;
    uint64_t x = seed;
    for (auto& word : st.s) word = SplitMix(x);
    return st;
}

// Each thread has its own stream, so worlds stepped on separate threads do not share draws; the
// game itself runs on the main thread only.
thread_local State g_State = MakeState(0);

uint64_t Rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
} // namespace

void Random::Seed(uint64_t i_Seed) { g_State = MakeState(i_Seed); }
uint64_t Random::CurrentSeed() { return g_State.seed; }

uint64_t Random::NextBits() {
    uint64_t* s = g_State.s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits: every value is exact in a float, and both 0 and 1 can come up.
    constexpr uint32_t k_Max = (1u << 24) - 1;
    const uint32_t bits = static_cast<uint32_t>(NextBits() >> 40);
    return static_cast<float>(bits) / static_cast<float>(k_Max);
}

float Random::Range(float i_Min, float i_Max) { return i_Min + (i_Max - i_Min) * Value(); }

int32_t Random::Range(int32_t i_Min, int32_t i_MaxExclusive) {
    if (i_MaxExclusive <= i_Min) return i_Min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(i_MaxExclusive) - i_Min);
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int32_t>(i_Min + static_cast<int64_t>(bits % span));
}

int32_t Random::RangeInclusive(int32_t i_Min, int32_t i_Max) {
    if (i_Max < i_Min) return i_Min;
    if (i_Max == INT32_MAX) {
        if (i_Min == INT32_MIN) return static_cast<int32_t>(NextBits());
        return Range(i_Min - 1, i_Max) + 1;
    }
    return Range(i_Min, i_Max + 1);
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Vec3::Dot(p, p) <= 1.0f) return p;
    }
}

} // namespace engine
