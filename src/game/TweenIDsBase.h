#pragma once

#include <array>
#include <cstdint>

namespace ZorvikSDKSlim {

// Tween ids the framework reserves. A tween whose id is in IdsBase keeps running through the
// game-state hub's kill of all tweens.
struct TweenIDsBase {
    // The rate-us popup's rays.
    static constexpr int32_t RateUsRays = -100;
    // The start-up splash's fade, which runs on over the start scene's first reset.
    static constexpr int32_t SplashScreen = -101;
    static constexpr std::array<int32_t, 2> IdsBase{RateUsRays, SplashScreen};
};

} // namespace ZorvikSDKSlim
