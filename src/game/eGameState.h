#pragma once

#include <cstdint>

namespace ZorvikSDKSlim::GameManagerV1 {

// The coarse game state held by the game-state hub.
enum class eGameState : int32_t {
    Idle = 0,
    Playing = 1,
    Paused = 2,
    GamePreOver = 3, // failed, a continue may still be offered
    GameOver = 4,    // failed for good
    Finished = 5,
    IsReloading = 6, // nothing sets it
};

} // namespace ZorvikSDKSlim::GameManagerV1
