#pragma once

#include <cstdint>

#include "game/TweenIDsBase.h"

// The game's own tween ids, beside those the framework reserves.
struct TweenIDs : ZorvikSDKSlim::TweenIDsBase {
    static constexpr int32_t Example = 1;
};
