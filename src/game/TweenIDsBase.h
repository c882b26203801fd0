#pragma once

#include <array>
#include <cstdint>

namespace ZorvikSDKSlim {

// Tween ids the framework reserves. A tween whose id is in IdsBase keeps running through the
// game-state hub's kill of all tweens.
struct TweenIDsBase {
    // The rate-us popup's rays.
    static constexpr int32_t RateUsRays = -100;
    static constexpr std::array<int32_t, 1> IdsBase{RateUsRays};
};

} // namespace ZorvikSDKSlim
